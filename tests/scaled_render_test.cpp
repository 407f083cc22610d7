// SPDX-License-Identifier: MIT
// The scene painted under a view scale, offscreen: everything lands on whole device pixels, the
// content that must show lies where the scale puts it, and the map keeps its marks sharp through
// every change of scale.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "core/key_codes.h"
#include "ui/qt_host.h"
#include "ui/scene_painter.h"
#include "live/view_scale.h"

namespace zelvora {

namespace {

QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
QRgb rgb(Colour c) { return toQColor(c).rgb() & 0xFFFFFF; }
bool reddish(QRgb c) { return qRed(c) > qGreen(c) + 60; }

/// The model, its Qt host and the painter, without a window: the model's inner size is the
/// window's at the scale, as the window gives it.
struct Scene {
    Scene(double scale, QSize windowDip, qreal ratio = 1.0) : scale(scale), window(windowDip), ratio(ratio)
    {
        form.setInnerSize(float(windowDip.width() * 15 / scale), float(windowDip.height() * 15 / scale));
        form.Form_Load();
        form.Form_Resize();
        setScale(scale);
    }
    void setScale(double s)
    {
        scale = s;
        drawList();  // the map's marks drawn anew at the new scale
    }
    const draw::DisplayList& drawList()
    {
        host.drawer.draw(form, {scale, ratio, double(window.width()), double(window.height())});
        host.map.follow(host.drawer.list());
        return host.drawer.list();
    }
    /// The map's inner area in logical pixels.
    QRectF mapInner() const
    {
        const draw::Box b = draw::SceneDrawer::mapInnerBox(form, draw::DeviceGrid(scale, ratio));
        return {b.x / ratio, b.y / ratio, b.w / ratio, b.h / ratio};
    }
    QImage render()
    {
        // ZELVORA_RENDER_DIR=dir keeps each picture, to look at.
        static int count = 0;
        const QByteArray dir = qgetenv("ZELVORA_RENDER_DIR");
        QImage image((QSizeF(window) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter p(&image);
        painter.paint(p, drawList(), host.map.image(), QRect(QPoint(0, 0), window));
        if (!dir.isEmpty()) image.save(QString::fromUtf8(dir) + QStringLiteral("/scaled-%1.png").arg(++count));
        return image;
    }
    /// A twips coordinate as the device pixel it starts at.
    int px(double twips) const { return int(std::lround(twips * scale * ratio / 15)); }

    double scale;
    QSize window;
    qreal ratio;
    QtHost host;
    FrmMain form{host};
    ScenePainter painter;
};

/// Every edge of the stripes, the band and the map's border is a clean step between two colours.
void expectStripes(const QImage& image, int x, int top, int stripe)
{
    for (int y = top; y < top + 4 * stripe; ++y)
        EXPECT_EQ(at(image, x, y), rgb((y - top) / stripe % 2 == 0 ? colour::lightGrey : colour::white)) << "row " << y;
}

}  // namespace

// At 1280x701 (a projector) the scale is below 1 and everything is inside the window: the frame's
// last stripe, the map's border all round, the last panel row; stripes stay two whole pixels.
TEST(ScaledRender, ProjectorShowsTheWholeContent)
{
    const double s = 701 * 15 / 11205.0;
    Scene scene(s, {1280, 701});
    const QImage image = scene.render();

    expectStripes(image, 5, scene.px(600), 2);
    // The frame ends inside the window: stripes down to the last rows, white below nothing.
    const int frameBottom = scene.px(600 + 10605);
    EXPECT_LE(frameBottom, 701);
    bool greyAtTheEnd = false;
    for (int y = frameBottom - 4; y < frameBottom; ++y) greyAtTheEnd |= at(image, 5, y) == rgb(colour::lightGrey);
    EXPECT_TRUE(greyAtTheEnd);
    if (frameBottom < 701) {
        EXPECT_EQ(at(image, 5, frameBottom), rgb(colour::white));
    }

    // The map's one-pixel border on all four sides, its inside white.
    const RectF& map = scene.form.Picture1.rect;
    const int left = scene.px(map.left), top = scene.px(map.top), right = scene.px(map.right()) - 1,
              bottom = scene.px(map.bottom()) - 1;
    ASSERT_LT(bottom, 701);
    const int midX = (left + right) / 2, midY = (top + bottom) / 2;
    for (QPoint border : {QPoint(left, midY), QPoint(right, midY), QPoint(midX, top), QPoint(midX, bottom)})
        EXPECT_EQ(at(image, border.x(), border.y()), 0x808080u) << border.x() << "," << border.y();
    EXPECT_EQ(at(image, left + 10, midY + 10), rgb(colour::white));
    EXPECT_NE(at(image, left - 1, midY), 0x808080u);

    // The last panel row, caption and figure, in black inside the window.
    for (const Label* label : {&scene.form.Label6[2], &scene.form.lblIntervals}) {
        const QRect box(scene.px(label->rect.left), scene.px(label->rect.top), scene.px(label->rect.width),
                        scene.px(label->rect.height));
        ASSERT_LE(box.bottom(), 700) << label->caption;
        bool black = false;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) black |= at(image, x, y) == 0;
        EXPECT_TRUE(black) << label->caption;
    }

    // The title and the logo stay at the right edge.
    EXPECT_NEAR(scene.px(scene.form.lblTitle.rect.right()), 1280 - scene.px(400), 1);

    // The car from its SVG at its scaled box, nothing of it beyond.
    const RectF car = scene.form.fieldToWindow(scene.form.car.rect);
    int red = 0;
    for (int y = scene.px(car.top); y < scene.px(car.bottom()); ++y)
        for (int x = scene.px(car.left); x < scene.px(car.right()); ++x) red += reddish(at(image, x, y));
    EXPECT_GT(red, 50);
    for (int y = scene.px(car.top); y < scene.px(car.bottom()); ++y)
        EXPECT_FALSE(reddish(at(image, scene.px(car.right()) + 1, y))) << y;
}

// At 2x the design pixel is two device pixels: stripes four rows, the map's border two, the
// logo drawn from its SVG with sharp edges, and on a 2x screen on top of that, eight rows.
TEST(ScaledRender, TwiceTheSize)
{
    Scene scene(2.0, {2304, 1662});
    const QImage image = scene.render();
    expectStripes(image, 10, scene.px(600), 4);
    const int left = scene.px(scene.form.Picture1.rect.left);
    const int midY = scene.px(scene.form.Picture1.rect.top + 1500);
    EXPECT_EQ(at(image, left, midY), 0x808080u);
    EXPECT_EQ(at(image, left + 1, midY), 0x808080u);
    EXPECT_NE(at(image, left + 2, midY), 0x808080u);
    EXPECT_NE(at(image, left - 1, midY), 0x808080u);

    // The logo's white ground ends on a pixel edge: inside exactly white, the next column band grey.
    const RectF& logo = scene.form.imgLogo.rect;
    const int logoRight = scene.px(logo.right());
    const int y = scene.px(logo.top + 900);  // on the band, below the logo's upper half
    EXPECT_EQ(at(image, logoRight - 1, y), rgb(colour::white));
    EXPECT_EQ(at(image, logoRight, y), rgb(colour::lightGrey));

    Scene retina(2.0, {1152, 831}, 2.0);
    expectStripes(retina.render(), 20, retina.px(600), 8);
}

// Marks drawn at one scale survive any number of changes of scale, and come back sharp: a track
// segment drawn at 100%, shown at 50%, then at 300%, is solid dark blue along its middle at 300%,
// as if it had been drawn there; trail points stay whole-pixel squares.
TEST(ScaledRender, MapKeepsItsMarksSharpThroughZoom)
{
    Scene scene(1.0, {1152, 831});
    scene.form.Form_KeyDown(keys::space, 0);
    scene.form.tmrSystem_Timer();                  // the first track segment
    for (int i = 0; i < 30; ++i) scene.form.tmrCar_Timer();  // trail points
    const QImage before = scene.render();
    for (double s : {0.5, 3.0}) scene.setScale(s);
    scene.window = QSize(3456, 2493);
    const QImage image = scene.render();

    // The segment from node 0 to node 1 of the map (map twips), its middle solid navy.
    const QRectF inner = scene.mapInner();
    const double mx = (182.5 + 422.5) / 2 * 3 / 15, my = (202.5 + 162.5) / 2 * 3 / 15;
    EXPECT_EQ(at(image, int(inner.left() + mx), int(inner.top() + my)), rgb(colour::navy));
    // Two pixels wide at 100%, six at 300%: the line's middle stays navy a pixel either side.
    EXPECT_EQ(at(image, int(inner.left() + mx), int(inner.top() + my) - 1), rgb(colour::navy));
    EXPECT_EQ(at(image, int(inner.left() + mx), int(inner.top() + my) + 1), rgb(colour::navy));

    // Grey trail points: as many grey pixels as at 100%, nine times over, and all exactly grey.
    auto greyIn = [](const QImage& img, const QRect& box) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) n += at(img, x, y) == 0x808080u;
        return n;
    };
    const QRect trail1 = toPixels(scene.form.Picture1.rect).adjusted(1, 1, -121, -121);
    const QRect trail3(inner.toAlignedRect().topLeft(), trail1.size() * 3);
    const int at1 = greyIn(before, trail1), at3 = greyIn(image, trail3);
    EXPECT_GT(at1, 0);
    EXPECT_GE(at3, 9 * at1 * 8 / 10);
}

}  // namespace zelvora
