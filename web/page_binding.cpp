// SPDX-License-Identifier: MIT
// The browser page's way into the core: the same live session as the window, around the same
// model, clock, recorder and script reader as the headless runner. The page calls these with its
// monotonic time in whole milliseconds; text is measured and map marks are drawn by the page's
// JavaScript.

#include <emscripten/emscripten.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "script/json_writer.h"
#include "script/mark_log.h"
#include "script/replay.h"
#include "script/script_reader.h"
#include "script/state_line.h"
#include "core/design_metrics.h"
#include "core/key_codes.h"
#include "live/live_session.h"
#include "script/recorder.h"
#include "core/layout.h"
#include "live/spoken_scene.h"
#include "live/view_scale.h"
#include "web/recording_reader.h"

// clang-format off
EM_JS(double, zvTextWidth, (const char* face, int pixelSize, int bold, const char* text), {
    return Module.zvPage.textWidth(UTF8ToString(face), pixelSize, bold !== 0, UTF8ToString(text));
});
EM_JS(int, zvFontLoaded, (const char* face, int bold), {
    return Module.zvPage.fontLoaded(UTF8ToString(face), bold !== 0) ? 1 : 0;
});
EM_JS(double, zvTextHeight, (const char* face, int pixelSize, int bold), {
    return Module.zvPage.textHeight(UTF8ToString(face), pixelSize, bold !== 0);
});
EM_JS(void, zvMapMark, (int line, float x1, float y1, float x2, float y2, int colour, int width), {
    Module.zvPage.mapMark(line !== 0, x1, y1, x2, y2, colour, width);
});
EM_JS(void, zvReplayState, (const char* line), { Module.zvPage.replayState(UTF8ToString(line)); });
EM_JS(void, zvRecordingNotice, (const char* text), { Module.zvPage.recordingNotice(UTF8ToString(text)); });
// clang-format on

namespace zelvora {

/// See web/time_binding.cpp: the page's time controls reach the live session through these.
void watchTimeJumps(LiveSession& session, std::function<void()> forgetMarks);
LiveSession& pageLive();

namespace {

/// Text measured as the window measures it: where the page's own font has the design's metrics
/// (Liberation Sans for Arial) or stands in for the title's face (EB Garamond), the design's size,
/// which the window and the headless runner take too, so that a drive replays bit for bit; in
/// any other font (the page's fonts failed to load) as the browser measures it.
class PageHost : public Host {
public:
    SizeF measureText(const FontSpec& font, std::string_view text) const override
    {
        if ((font.face == layout::panelFace || font.face == layout::titleFace) && zvFontLoaded(font.face.c_str(), font.bold))
            return designTextSize(font, text);
        const int pixelSize = int(std::lround(double(font.sizePt) * 4.0 / 3.0));
        const std::string caption(text);
        const double width = std::ceil(zvTextWidth(font.face.c_str(), pixelSize, font.bold, caption.c_str()) - 1e-6);
        const double height = std::ceil(zvTextHeight(font.face.c_str(), pixelSize, font.bold) - 1e-6);
        return {float(width * twipsPerPixel), float(height * twipsPerPixel)};
    }
    void drawOnMap(const Mark& mark) override
    {
        if (keepMarks) marks.add(mark);
        zvMapMark(mark.kind == Mark::Kind::Line, mark.x1, mark.y1, mark.x2, mark.y2, int(mark.color), mark.widthPx);
    }
    bool keepMarks = false;
    MarkLog marks;
};

struct Page {
    PageHost host;
    std::unique_ptr<RecordingReader> reader;  ///< a recording being read, a piece at a time
    std::unique_ptr<LiveSession> live;
    std::ostringstream recording;
    std::unique_ptr<Recorder> recorder;
    std::optional<ViewScale> view;  ///< the window's view scale, over the page's CSS pixels
    std::string text;       ///< what the last call answered as text
    std::string lastFixed;  ///< the scene's unmoving part as last sent
    std::uint64_t lastPrint = 0;

    [[nodiscard]] Session& session() { return live->session(); }

    /// A fresh window model; the page then tells it its size, which shows it. With `record`, what
    /// the operator does is recorded from then on.
    void start(bool record, const char* comment)
    {
        live.reset();
        recorder.reset();
        host.marks.drainTo(discard);
        recording.str("");
        recording.clear();
        live = std::make_unique<LiveSession>(host);
        // Going back or forth draws the marks up to that moment again: those kept so far go.
        watchTimeJumps(*live, [this] {
            std::ostringstream gone;
            host.marks.drainTo(gone);
        });
        const std::optional<ViewScale> old = view;
        view.emplace(designContent(live->form()));
        if (old) {
            // The zoom and the page's size stay what they were across a new start.
            view->setWindowSize(pageWidth, pageHeight);
            if (auto zoom = old->zoomPercent()) zoomTo(*zoom);
        }
        if (!record) return;
        recorder = std::make_unique<Recorder>(recording);
        // A drive continued after going back stands anew: the recording is the drive as it is now.
        recorder->onRewrite([this](const std::string& script) {
            recording.str("");
            recording.clear();
            recording << script;
            return bool(recording);
        });
        recorder->comment(comment);
        // What the page records, the window and the page can play: a drive of days is told
        // before it reaches the limits, and its recording ends there.
        recorder->bound([](const RecordingNotice& notice) { zvRecordingNotice(notice.text.c_str()); });
        live->record(recorder.get());
    }

    void zoomTo(int percent)
    {
        view->zoomReset();
        while (view->scale() * 100 < percent - 1e-6) view->zoomIn();
        while (view->scale() * 100 > percent + 1e-6) view->zoomOut();
    }

    std::ostringstream discard;
    double pageWidth = 0, pageHeight = 0;
};

Page& page()
{
    static Page p;
    return p;
}

void shapeJson(JsonWriter& w, const Shape& s)
{
    w.beginArray()
        .value(s.rect.left).value(s.rect.top).value(s.rect.width).value(s.rect.height)
        .value(s.kind == ShapeKind::Circle ? 1 : 0)
        .value(s.outlined).value(s.borderColor).value(s.borderWidthPx)
        .value(s.backOpaque).value(s.backColor).value(s.fillSolid).value(s.fillColor).value(s.visible)
        .endArray();
}

/// FNV-1a over the bytes of what the page paints of the window apart from the car.
class Fingerprint {
public:
    template <typename T>
    void add(const T& value)
    {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof value; ++i) hash_ = (hash_ ^ bytes[i]) * 1099511628211ull;
    }
    void add(const std::string& text)
    {
        for (unsigned char c : text) hash_ = (hash_ ^ c) * 1099511628211ull;
        add(text.size());
    }
    void add(const Shape& s)
    {
        add(s.rect.left), add(s.rect.top), add(s.rect.width), add(s.rect.height), add(s.visible);
        add(s.backColor), add(s.fillColor), add(s.borderColor), add(s.outlined), add(s.fillSolid), add(s.backOpaque);
    }
    [[nodiscard]] std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

std::uint64_t fingerprint(const FrmMain& f)
{
    Fingerprint h;
    h.add(f.scaleWidth), h.add(f.scaleHeight), h.add(f.backColor), h.add(f.caption);
    h.add(f.background), h.add(f.Image1.rect.left), h.add(f.Image1.rect.width), h.add(f.Image1.rect.height);
    h.add(f.imgLogo.rect.left), h.add(f.imgLogo.rect.top), h.add(f.field.rect.left), h.add(f.field.rect.top);
    h.add(f.field.backColor), h.add(f.Picture1.rect.left), h.add(f.Picture1.rect.top), h.add(f.Picture1.border);
    for (const Shape& s : f.cell) h.add(s);
    for (const Shape& s : f.s) h.add(s);
    for (const Shape& s : f.cellcopy) h.add(s);
    for (const Label* l : f.labels()) {
        h.add(l->caption), h.add(l->rect.left), h.add(l->rect.top), h.add(l->rect.width), h.add(l->rect.height);
        h.add(l->foreColor);
    }
    return h.value();
}

void rectJson(JsonWriter& w, const RectF& r)
{
    w.beginArray().value(r.left).value(r.top).value(r.width).value(r.height).endArray();
}

}  // namespace

LiveSession& pageLive() { return *page().live; }

}  // namespace zelvora

using zelvora::page;

extern "C" {

/// A fresh window model, loaded; the page's first resize shows it and begins the recording.
EMSCRIPTEN_KEEPALIVE void zvStart(double) { page().start(true, "recorded in the Zelvora Demo page"); }

/// Runs what is due up to now; answers whether the page must keep requesting frames.
EMSCRIPTEN_KEEPALIVE int zvFrame(double realMs)
{
    zelvora::LiveSession& live = *page().live;
    live.frame(std::int64_t(realMs));
    return live.wake().kind == zelvora::LiveSession::Wake::Kind::everyFrame;
}

/// Where no frame is needed: in how many milliseconds a replay's next command is due, or -1.
EMSCRIPTEN_KEEPALIVE double zvWakeIn(double realMs)
{
    const zelvora::LiveSession::Wake wake = page().live->wake();
    if (wake.kind != zelvora::LiveSession::Wake::Kind::at) return -1;
    return std::max(0.0, double(wake.realMs) - std::floor(realMs));
}

EMSCRIPTEN_KEEPALIVE void zvKey(double realMs, int code, int shift)
{
    page().live->key(std::int64_t(realMs), std::int16_t(code), std::int16_t(shift));
}

/// Answers whether the press reached the model (it did only on the window's surface).
EMSCRIPTEN_KEEPALIVE int zvPress(double realMs, int button, float x, float y, int shift)
{
    return page().live->press(std::int64_t(realMs), std::int16_t(button), x, y, std::int16_t(shift));
}

EMSCRIPTEN_KEEPALIVE int zvOnSurface(float x, float y) { return page().live->form().isOnSurface(x, y); }

/// The page's size in model twips: the first shows the model, a later one resizes it (during a
/// replay only once the replay has ended).
EMSCRIPTEN_KEEPALIVE void zvResize(double realMs, float width, float height)
{
    zelvora::LiveSession& live = *page().live;
    if (live.shown()) live.resize(std::int64_t(realMs), {width, height});
    else live.show(std::int64_t(realMs), {width, height});
}


/// Every drawable control as JSON.
EMSCRIPTEN_KEEPALIVE const char* zvScene()
{
    using namespace zelvora;
    Page& p = page();
    const FrmMain& f = p.live->form();
    // What moves every frame, and the rest, which is sent only when it changed: most frames
    // only the car has moved.
    std::string moving;
    {
        JsonWriter m(moving);
        m.beginObject();
        m.key("closed").value(f.closed);
        m.key("running").value(p.session().clock.anyEnabled());
        m.key("replaying").value(p.live->replaying());
        m.key("currentCell").value(int(f.currentCell));
        m.key("leaderNode").value(int(f.leaderNode));
        m.key("lastNearest").value(int(f.lastNearest));
        m.key("car");
        rectJson(m, f.car.rect);
        // How the car moves while its timer runs: one step of the vehicle tick, in twips, so that
        // the page can let the compositor glide the car between its own updates.
        m.key("carTimer").value(f.tmrCar.enabled).key("carInterval").value(f.tmrCar.intervalMs);
        m.key("carStep").beginArray()
            .value(double(f.carDirection) * std::cos(f.carRadians) * 7.0)
            .value(-double(f.carDirection) * std::sin(f.carRadians) * 7.0).endArray();
        m.endObject();
    }
    // Writing numbers in their shortest form costs; the unmoving part is written only when its
    // fingerprint says that something in it changed.
    const std::uint64_t print = fingerprint(f);
    if (print == p.lastPrint && !p.lastFixed.empty()) {
        p.live->form().damage.clear();
        p.text = "{\"moving\":" + moving + '}';
        return p.text.c_str();
    }
    p.lastPrint = print;
    std::string fixed;
    JsonWriter w(fixed);
    w.beginObject();
    w.key("width").value(f.scaleWidth).key("height").value(f.scaleHeight);
    w.key("caption").value(f.caption);
    w.key("back").value(f.backColor);
    w.key("background");
    shapeJson(w, f.background);
    w.key("frame");
    rectJson(w, f.Image1.rect);
    w.key("logo");
    rectJson(w, f.imgLogo.rect);
    w.key("field").beginObject().key("rect");
    rectJson(w, f.field.rect);
    w.key("back").value(f.field.backColor).endObject();
    w.key("cells").beginArray();
    for (const Shape& s : f.cell) shapeJson(w, s);
    w.endArray();
    w.key("nodes").beginArray();
    for (const Shape& s : f.s) shapeJson(w, s);
    w.endArray();
    w.key("map").beginObject().key("rect");
    rectJson(w, f.Picture1.rect);
    w.key("border").value(f.Picture1.border).key("back").value(f.Picture1.backColor).endObject();
    w.key("outlines").beginArray();
    for (const Shape& s : f.cellcopy) shapeJson(w, s);
    w.endArray();
    // The labels by name, so that the page can tell the figures from their captions.
    w.key("labels").beginArray();
    auto label = [&](const char* name, const Label& l) {
        w.beginObject().key("name").value(name).key("rect");
        rectJson(w, l.rect);
        w.key("designRight").value(l.designRight);
        w.key("text").value(l.caption).key("face").value(l.font.face);
        w.key("px").value(int(std::lround(double(l.font.sizePt) * 4.0 / 3.0))).key("bold").value(l.font.bold);
        w.key("colour").value(l.foreColor).key("right").value(l.alignment == Alignment::Right).endObject();
    };
    label("lblTitle", f.lblTitle);
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        label(("Label2." + n).c_str(), f.Label2[i]);
        label(("Label1." + n).c_str(), f.Label1[i]);
        label(("Label3." + n).c_str(), f.Label3[i]);
        label(("lblBase." + n).c_str(), f.lblBase[i]);
        label(("Label4." + n).c_str(), f.Label4[i]);
        label(("lblInternal." + n).c_str(), f.lblInternal[i]);
        label(("Label7." + n).c_str(), f.Label7[i]);
        label(("Label5." + n).c_str(), f.Label5[i]);
        label(("lblActive." + n).c_str(), f.lblActive[i]);
        label(("Label6." + n).c_str(), f.Label6[i]);
        label(("lblStandby." + n).c_str(), f.lblStandby[i]);
    }
    label("Label8", f.Label8);
    label("Label6.2", f.Label6[2]);
    label("lblIntervals", f.lblIntervals);
    w.endArray();
    w.endObject();
    // The page compares what it painted with what it is told, so the model's list is not needed.
    p.live->form().damage.clear();
    p.text = "{\"moving\":" + moving;
    if (fixed != p.lastFixed) {
        p.text += ",\"fixed\":" + fixed;
        p.lastFixed = std::move(fixed);
    }
    p.text += '}';
    return p.text.c_str();
}

/// The page's size in CSS pixels, for the view scale.
EMSCRIPTEN_KEEPALIVE void zvViewSize(double width, double height)
{
    zelvora::Page& p = page();
    p.pageWidth = width;
    p.pageHeight = height;
    p.view->setWindowSize(width, height);
}

/// The zoom keys: 1 larger, -1 smaller, 0 back to the automatic scale.
EMSCRIPTEN_KEEPALIVE void zvZoom(int step)
{
    zelvora::ViewScale& v = *page().view;
    if (step > 0) v.zoomIn();
    else if (step < 0) v.zoomOut();
    else v.zoomReset();
}

EMSCRIPTEN_KEEPALIVE double zvScale() { return page().view->scale(); }
EMSCRIPTEN_KEEPALIVE int zvZoomPercent() { return page().view->zoomPercent().value_or(-1); }
/// The page's size as the model sees it, in twips.
EMSCRIPTEN_KEEPALIVE float zvModelWidth() { return page().view->modelInnerSize().width; }
EMSCRIPTEN_KEEPALIVE float zvModelHeight() { return page().view->modelInnerSize().height; }

/// The field in words, as the window tells it to a screen reader.
EMSCRIPTEN_KEEPALIVE const char* zvFieldDescription()
{
    zelvora::Page& p = page();
    p.text = zelvora::fieldDescription(p.live->form());
    return p.text.c_str();
}

/// The labels in reading order as JSON: [name, caption, is a figure], as the window reads them.
EMSCRIPTEN_KEEPALIVE const char* zvSpokenLabels()
{
    zelvora::Page& p = page();
    p.text.clear();
    zelvora::JsonWriter w(p.text);
    w.beginArray();
    for (const zelvora::SpokenLabel& l : zelvora::spokenLabels(p.live->form()))
        w.beginArray().value(l.name).value(l.label->caption).value(l.isFigure).endArray();
    w.endArray();
    return p.text.c_str();
}

/// The state line of the protocol, as zelvora-script prints it.
EMSCRIPTEN_KEEPALIVE const char* zvState()
{
    zelvora::Page& p = page();
    std::ostringstream out;
    zelvora::writeStateLine(out, p.live->form(), p.host.marks);
    p.text = out.str();
    return p.text.c_str();
}

/// Keep the map's marks for the state line (a test asks for it before anything is drawn).
EMSCRIPTEN_KEEPALIVE void zvKeepMarks(int keep) { page().host.keepMarks = keep != 0; }

EMSCRIPTEN_KEEPALIVE double zvSimulatedNow() { return double(page().live->session().clock.now()); }

EMSCRIPTEN_KEEPALIVE const char* zvRecording()
{
    zelvora::Page& p = page();
    if (p.recorder) p.recorder->flush();  // a resize held back to see whether another follows
    p.text = p.recording.str();
    return p.text.c_str();
}

/// A recording read a piece at a time (zvReplayBegin, zvReplayChunk, zvReplayEnd), so that a large
/// one never blocks the page: the file stays in the browser, only the pieces and the commands
/// reach this heap.
EMSCRIPTEN_KEEPALIVE void zvReplayBegin() { page().reader = std::make_unique<zelvora::RecordingReader>(); }

/// A buffer of `size` bytes for the next piece, kept from one piece to the next.
EMSCRIPTEN_KEEPALIVE unsigned char* zvReplayBuffer(int size)
{
    zelvora::RecordingReader& r = *page().reader;
    r.buffer.resize(std::size_t(size));
    return r.buffer.data();
}

/// Reads the first `size` bytes of the buffer; answers 0 once a line is bad (zvReplayEnd tells which).
EMSCRIPTEN_KEEPALIVE int zvReplayChunk(int size)
{
    zelvora::RecordingReader& r = *page().reader;
    r.feed(std::string_view(reinterpret_cast<const char*>(r.buffer.data()), std::size_t(size)));
    return r.failed() ? 0 : 1;
}

/// The reading's end: as JSON either {"error":{"line","problem","word"}} (nothing changes) or
/// {"totalMs","startMs"}: the replay then plays from a fresh window model shown at the page's size
/// (model twips). A replay is not recorded.
EMSCRIPTEN_KEEPALIVE const char* zvReplayEnd(double realMs, float width, float height)
{
    using namespace zelvora;
    Page& p = page();
    std::unique_ptr<RecordingReader> reader = std::move(p.reader);
    reader->finish();
    p.text.clear();
    JsonWriter w(p.text);
    w.beginObject();
    if (reader->failed() || reader->empty()) {
        const ScriptError& e = reader->error();
        w.key("error").beginObject().key("line").value(e.line).key("problem").value(problemName(e.problem))
            .key("word").value(e.word).endObject().endObject();
        return p.text.c_str();
    }
    const std::int64_t total = reader->totalMs();
    std::unique_ptr<Replay> replay = reader->take();
    reader.reset();
    p.start(false, "");
    p.live->replay(std::move(replay), [](const std::string& line) { zvReplayState(line.c_str()); });
    // A replay or a link in the page is there to be driven on from: the operator's input takes it over.
    p.live->allowTakeOver(true);
    p.live->show(std::int64_t(realMs), {width, height});
    p.text.clear();
    JsonWriter ok(p.text);
    ok.beginObject().key("totalMs").value(total).key("startMs").value(p.live->session().clock.now()).endObject();
    return p.text.c_str();
}

/// The limits of a replay, the page's as the window's.
EMSCRIPTEN_KEEPALIVE double zvReplayBytes() { return double(zelvora::scriptLimits::replayBytes); }
EMSCRIPTEN_KEEPALIVE double zvReplayCommands() { return double(zelvora::scriptLimits::replayCommands); }

/// A reading given up: what was read of it is let go.
EMSCRIPTEN_KEEPALIVE void zvReplayCancel() { page().reader.reset(); }

/// How many milliseconds apart the window tells a screen reader what changed.
EMSCRIPTEN_KEEPALIVE int zvAnnounceIntervalMs() { return page().live->form().tmrSystem.intervalMs; }

/// What must show for the whole design to be seen, in twips.
EMSCRIPTEN_KEEPALIVE float zvContentWidth() { return zelvora::designContent(page().live->form()).width; }
EMSCRIPTEN_KEEPALIVE float zvContentHeight() { return zelvora::designContent(page().live->form()).height; }

}  // extern "C"
