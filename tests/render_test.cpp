// SPDX-License-Identifier: MIT
// The window as it paints, rendered offscreen and checked at pixels.
#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>
#include <gtest/gtest.h>

#include "script/script_runner.h"
#include "core/design_metrics.h"
#include "core/key_codes.h"
#include "ui/key_chord.h"
#include "ui/main_window.h"

namespace zelvora {

namespace {

QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
QRgb rgb(Colour c) { return toQColor(c).rgb() & 0xFFFFFF; }

/// Does any pixel of `box` show exactly this colour (a glyph's solid interior)?
bool shows(const QImage& image, const QRect& box, QRgb colour)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (at(image, x, y) == colour) return true;
    return false;
}

struct Window : ::testing::Test {
    Window()
    {
        window.resize(1152, 831);  // the inner size the window restores to
        window.show();
        QApplication::processEvents();
    }
    QPoint fieldPoint(float x, float y) const
    {
        return {int((360 + x) / 15), int((1035 + y) / 15)};
    }
    MainWindow window;
};

}  // namespace

// The band, the stripes, the field, a node, the hidden cells, the map and the car's box.
TEST_F(Window, PaintsTheStaticScene)
{
    const QImage image = window.render();
    EXPECT_EQ(at(image, 1100, 700), rgb(colour::lightGrey));  // band right of the panel
    EXPECT_EQ(at(image, 1100, 20), rgb(colour::white));       // above the band
    EXPECT_EQ(at(image, 1100, 800), rgb(colour::white));      // below it
    // Stripes: two rows light grey, two rows white, from the frame's top at pixel 40.
    for (int y = 40; y < 48; ++y) EXPECT_EQ(at(image, 10, y), rgb((y - 40) % 4 < 2 ? colour::lightGrey : colour::white)) << y;
    EXPECT_EQ(at(image, 710, 100), rgb(colour::lightGrey));
    EXPECT_EQ(at(image, 710, 102), rgb(colour::white));

    // Node 40: a white disc 17 pixels across with a grey outline, centred in its rectangle.
    const QPoint centre = fieldPoint(4560 + 187.5f, 4200 + 127.5f);
    EXPECT_EQ(at(image, centre.x(), centre.y()), rgb(colour::white));
    EXPECT_LT(qGray(at(image, centre.x() - 7, centre.y())), 0xB0);
    EXPECT_EQ(at(image, centre.x() - 10, centre.y()), rgb(colour::white));

    // The cells are hidden: their outlines do not show.
    const QPoint cellEdge = fieldPoint(3361, 5000);
    EXPECT_EQ(at(image, cellEdge.x(), cellEdge.y()), rgb(colour::white));

    // The map's one-pixel border, white inside, and the outline of cell 4 at (1090, 1080).
    EXPECT_EQ(at(image, 472, 600), 0x808080u);
    EXPECT_EQ(at(image, 695, 600), 0x808080u);
    EXPECT_EQ(at(image, 503, 532), rgb(colour::white));
    EXPECT_EQ(at(image, 473 + 73, 610), rgb(colour::lightGrey));
    EXPECT_EQ(at(image, 473 + 74, 610), rgb(colour::lightGrey));
    EXPECT_EQ(at(image, 473 + 76, 610), rgb(colour::white));

    // The car: 83 x 37 pixels at (720, 720) of the field, and nothing of it beyond.
    const QRect car(fieldPoint(720, 720), QSize(83, 37));
    int painted = 0;
    for (int y = car.top(); y <= car.bottom(); ++y)
        for (int x = car.left(); x <= car.right(); ++x) painted += at(image, x, y) != rgb(colour::white);
    EXPECT_GT(painted, 83 * 37 / 3);
    for (int y = car.top(); y <= car.bottom(); ++y) EXPECT_EQ(at(image, car.right() + 2, y), rgb(colour::white)) << y;
}

// The title navy, the headings navy and grey, the rows black.
TEST_F(Window, TextColours)
{
    const QImage image = window.render();
    const FrmMain& f = window.form();
    auto box = [](const Label& l) { return toPixels(l.rect); };
    EXPECT_TRUE(shows(image, box(f.lblTitle), rgb(colour::navy)));
    EXPECT_TRUE(shows(image, box(f.Label2[0]), rgb(colour::navy)));
    EXPECT_TRUE(shows(image, box(f.Label1[1]), rgb(colour::grey)));
    EXPECT_TRUE(shows(image, box(f.Label3[0]), rgb(colour::black)));
    EXPECT_TRUE(shows(image, box(f.lblIntervals), rgb(colour::black)));
    EXPECT_FALSE(shows(image, box(f.Label3[0]), rgb(colour::navy)));
}

// Labels fit their text in the fonts actually used, and still no two overlap.
TEST_F(Window, LabelsFitTheirTextWithoutOverlap)
{
    const FrmMain& f = window.form();
    EXPECT_EQ(f.Label3[0].rect.height, 330);  // Arial's line at 14.25 pt: 22 pixels
    const auto labels = f.labels();
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            EXPECT_FALSE(labels[i]->rect.intersects(labels[j]->rect)) << labels[i]->caption << " / " << labels[j]->caption;
    // The title ends 400 twips from the right edge, whatever width its font gives it.
    EXPECT_EQ(f.lblTitle.rect.right(), 1152 * 15 - 400);
    EXPECT_EQ(f.imgLogo.rect.right(), double(f.lblTitle.rect.left) - 100);
}

// Where the screen's fonts have the design's metrics (Liberation Sans for Arial) or stand in for
// the title's face, every label has the headless runner's size exactly: a recorded press lands on
// the same label in a replay, and the title and logo stand where the headless runner puts them.
TEST_F(Window, LabelsHaveTheHeadlessSizes)
{
    for (const Label* label : window.form().labels()) {
        if (!label->fitsText) continue;
        ASSERT_TRUE(isMetricCompatible(label->font) || isStandIn(label->font)) << label->font.face;
        const SizeF design = designTextSize(label->font, label->caption);
        EXPECT_EQ(design.width, label->rect.width) << label->caption;
        EXPECT_EQ(design.height, label->rect.height) << label->caption;
    }
}

// On a high-DPI screen the stripes stay two logical pixels high and the picture is crisp.
TEST_F(Window, HighDpiKeepsStripesTwoLogicalPixels)
{
    const QImage image = window.render(2.0);
    ASSERT_EQ(image.width(), 2304);
    for (int y = 80; y < 88; ++y) EXPECT_EQ(at(image, 20, y), rgb((y - 80) % 8 < 4 ? colour::lightGrey : colour::white)) << y;
}

// What is drawn on the map stays through any repaint: the map keeps it, the outlines lie over it.
TEST_F(Window, MapKeepsItsMarksAcrossRepaints)
{
    FrmMain& form = window.form();
    form.tmrSystem_Timer();  // the first segment, from node 0 to node 1
    const QPoint mid(473 + int((182.5 + 422.5) / 2 / 15), 502 + int((202.5 + 162.5) / 2 / 15));
    for (int repaint = 0; repaint < 2; ++repaint) {
        const QImage image = window.render();
        EXPECT_LT(qBlue(at(image, mid.x(), mid.y())) - qRed(at(image, mid.x(), mid.y())), 256);
        EXPECT_GT(qBlue(at(image, mid.x(), mid.y())), qRed(at(image, mid.x(), mid.y())) + 40) << repaint;
    }
}

// Revealed cells show their light-grey outline; the cell that holds the car its light interior.
TEST_F(Window, TrackingColoursShow)
{
    FrmMain& form = window.form();
    form.Form_KeyDown(keys::space, 0);
    form.tmrSystem_Timer();
    const QImage image = window.render();
    const QPoint cellEdge = fieldPoint(3361, 5000);
    EXPECT_EQ(at(image, cellEdge.x(), cellEdge.y()), rgb(colour::lightGrey));
    const QPoint inCell0 = fieldPoint(200, 3000);
    EXPECT_EQ(at(image, inCell0.x(), inCell0.y()), rgb(colour::lightGrey));
    const QPoint inCell1 = fieldPoint(3500, 3000);
    EXPECT_EQ(at(image, inCell1.x(), inCell1.y()), rgb(colour::white));
    const QPoint node1 = fieldPoint(1080 + 187.5f, 360 + 127.5f);
    EXPECT_EQ(at(image, node1.x(), node1.y()), rgb(colour::navy));
}

// Qt's keys reach the key handler as the codes a recording has always held for them.
TEST(KeyMapping, QtKeysGiveTheRecordedCodes)
{
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        int code;
    } cases[] = {
        {Qt::Key_Escape, {}, 27},     {Qt::Key_Space, {}, 32},     {Qt::Key_Left, {}, 37},
        {Qt::Key_Up, {}, 38},         {Qt::Key_Right, {}, 39},     {Qt::Key_Down, {}, 40},
        {Qt::Key_A, {}, 65},          {Qt::Key_Z, Qt::ShiftModifier, 90}, {Qt::Key_0, {}, 48},
        {Qt::Key_9, Qt::KeypadModifier, 57}, {Qt::Key_F1, {}, 112},  {Qt::Key_F24, {}, 135},
        {Qt::Key_Backspace, {}, 8},   {Qt::Key_Backtab, Qt::ShiftModifier, 9}, {Qt::Key_Return, {}, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, 13}, {Qt::Key_Shift, Qt::ShiftModifier, 16},
        {Qt::Key_Control, Qt::ControlModifier, 17}, {Qt::Key_Alt, Qt::AltModifier, 18},
        {Qt::Key_PageUp, {}, 33},     {Qt::Key_PageDown, {}, 34},  {Qt::Key_End, {}, 35},
        {Qt::Key_Home, {}, 36},       {Qt::Key_Insert, {}, 45},    {Qt::Key_Delete, {}, 46},
        {Qt::Key_Exclam, Qt::ShiftModifier, 0}, {Qt::Key_Adiaeresis, {}, 0}, {Qt::Key_Period, {}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(modelKeyCode(chordOf(c.key, c.mods).view()), c.code) << std::hex << c.key;
    EXPECT_EQ(shiftStateOf(modifiersOf(Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier)), 5);
    // The printed keys by what they print, so the speed keys are found on any layout.
    EXPECT_EQ(chordOf(Qt::Key_Less, Qt::ShiftModifier).key, "<");
    EXPECT_EQ(chordOf(Qt::Key_T, {}).key, "t");
    EXPECT_EQ(chordOf(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier).code, "NumpadAdd");
}

// Every state line the script driver prints is one valid JSON object with every key.
TEST(ScriptOutput, StateLinesAreValidJson)
{
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    std::istringstream in("state\nkey 32\nadvance 300\nkey 37\nadvance 45\nkey 27\nstate\n");
    ASSERT_EQ(runner.run(in), 0) << err.str();
    std::istringstream lines(out.str());
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        const QJsonObject s = doc.object();
        for (const char* key : {"carAngle", "carDirection", "currentCell", "leaderNode", "lastNearest", "intervalCount",
                                "carRadians"})
            EXPECT_TRUE(s.value(key).isDouble()) << key;
        EXPECT_TRUE(s["car"]["left"].isDouble() && s["car"]["top"].isDouble());
        EXPECT_TRUE(s["timers"]["tmrCar"].isBool() && s["timers"]["tmrSystem"].isBool());
        EXPECT_EQ(s["cellsVisible"].toArray().size(), 9);
        EXPECT_EQ(s["cellBackColor"].toArray().size(), 9);
        EXPECT_EQ(s["nodeFillColor"].toArray().size(), 81);
        for (const char* key : {"lblBase", "lblInternal", "lblActive", "lblStandby"})
            EXPECT_TRUE(s["labels"][key].toArray().at(1).isString()) << key;
        EXPECT_TRUE(s["labels"]["lblIntervals"].isString());
        EXPECT_TRUE(s["background"]["width"].isDouble());
        EXPECT_TRUE(s["lblTitle"]["left"].isDouble() && s["lblTitle"]["width"].isDouble());
        EXPECT_TRUE(s["imgLogo"]["left"].isDouble() && s["imgLogo"]["width"].isDouble());
        EXPECT_TRUE(s["closed"].isBool());
        EXPECT_TRUE(s["marks"].isArray());
    }
    EXPECT_EQ(count, 2);
    const QJsonObject last = QJsonDocument::fromJson(QByteArray::fromStdString(out.str().substr(out.str().find('\n') + 1))).object();
    EXPECT_TRUE(last["closed"].toBool());
    EXPECT_EQ(last["marks"].toArray().size(), 34 + 2);  // 34 trail points, 2 track segments
}

}  // namespace zelvora

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // What a test's window remembers (a language chosen with L, the explanation seen) goes to a
    // test folder of this process's own, never into the user's settings nor into those of a test
    // running beside it.
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    qputenv("HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
