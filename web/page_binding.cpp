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
#include "live/view_scale.h"
#include "web/page_list.h"
#include "web/recording_reader.h"
#include "draw/scene_drawer.h"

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
EM_JS(void, zvReplayState, (const char* line), { Module.zvPage.replayState(UTF8ToString(line)); });
EM_JS(void, zvRecordingNotice, (const char* text), { Module.zvPage.recordingNotice(UTF8ToString(text)); });
// clang-format on

namespace zelvora {

/// See web/time_binding.cpp: the page's time controls reach the live session through these.
void watchTimeJumps(LiveSession& session, std::function<void()> forgetMarks);
LiveSession& pageLive();
/// See web/chart_binding.cpp: whether the view hides the model's cells.
bool& pageCellsHidden();
/// See web/chart_binding.cpp: the chart's series goes before the session it follows.
void forgetPageSeries();
/// See web/chart_binding.cpp: the chart's series counts every interval from the session's start,
/// shown or not, so that showing it late in a long drive need not run the drive again.
void followPageSeries();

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
        drawer.marks().add(mark);
    }
    bool keepMarks = false;
    MarkLog marks;
    /// The scene as a display list, which the page's painter reads from this memory.
    draw::SceneDrawer drawer;
};

struct Page {
    PageHost host;
    std::unique_ptr<RecordingReader> reader;  ///< a recording being read, a piece at a time
    std::unique_ptr<LiveSession> live;
    std::ostringstream recording;
    std::unique_ptr<Recorder> recorder;
    std::optional<ViewScale> view;  ///< the window's view scale, over the page's CSS pixels
    std::string text;  ///< what the last call answered as text
    PageList list;

    [[nodiscard]] Session& session() { return live->session(); }

    /// A fresh window model; the page then tells it its size, which shows it. With `record`, what
    /// the operator does is recorded from then on.
    void start(bool record, const char* comment)
    {
        forgetPageSeries();
        live.reset();
        recorder.reset();
        host.marks.drainTo(discard);
        host.drawer.marks().clear();
        recording.str("");
        recording.clear();
        live = std::make_unique<LiveSession>(host);
        live->setGoingBackBudget(goingBackBudget);
        if (stateLineBudget > 0) live->setStateLineBudget(stateLineBudget);
        host.drawer.trustDamage(true);
        followPageSeries();
        // Going back or forth draws the marks up to that moment again: those kept so far go.
        watchTimeJumps(*live, [this] {
            std::ostringstream gone;
            host.marks.drainTo(gone);
            host.drawer.marks().clear();
        });
        // Past the budget for going back the far past is forgotten: the status says how far back
        // going back still reaches (the map is drawn anew from there when going back).
        live->onMapHorizon([this] { zvRecordingNotice(live->notice().c_str()); });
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
    std::size_t goingBackBudget = Timeline::defaultMarkBudget;
    std::int64_t stateLineBudget = 0;  ///< 0: MarkLog's own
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


/// What the page's words and controls follow, every step: whether the demo runs, has ended or
/// plays a recording, where the car is for a screen reader, and the scene layer's revision (its
/// captions among it).
EMSCRIPTEN_KEEPALIVE const char* zvStatus()
{
    using namespace zelvora;
    Page& p = page();
    const FrmMain& f = p.live->form();
    p.text.clear();
    JsonWriter m(p.text);
    m.beginObject();
    m.key("closed").value(f.closed);
    m.key("running").value(p.session().clock.anyEnabled());
    m.key("replaying").value(p.live->replaying());
    m.key("currentCell").value(int(f.currentCell));
    m.key("leaderNode").value(int(f.leaderNode));
    m.key("lastNearest").value(int(f.lastNearest));
    m.key("sceneRevision").value(std::int64_t(p.host.drawer.list().layers.empty()
                                                  ? 0 : p.host.drawer.list().layer(draw::LayerId::scene).revision));
    m.endObject();
    return p.text.c_str();
}

/// The language shown changed: the next list shows the captions' words anew.
EMSCRIPTEN_KEEPALIVE void zvWordsChanged()
{
    using namespace zelvora;
    page().host.drawer.wordsChanged();
}

/// The scene's list for the page's view, `width` x `height` CSS pixels at `ratio` device pixels
/// each: answers where the page finds it (a PageList).
EMSCRIPTEN_KEEPALIVE const zelvora::PageList* zvDraw(double ratio, double width, double height)
{
    using namespace zelvora;
    Page& p = page();
    const FrmMain& f = p.live->form();
    const draw::DisplayList& list = p.host.drawer.draw(f, {p.view->scale(), ratio, width, height, pageCellsHidden()});
    p.live->form().damage.clear();  // what changed is what changed in the list
    const std::vector<draw::DeviceRect>& changed = p.host.drawer.changed();
    const auto at = [](const void* data) { return std::uint32_t(reinterpret_cast<std::uintptr_t>(data)); };
    PageList& out = p.list;
    out.commands = at(list.commands.data()), out.commandCount = std::uint32_t(list.commands.size());
    out.layers = at(list.layers.data()), out.layerCount = std::uint32_t(list.layers.size());
    out.strings = at(list.strings.data()), out.stringBytes = std::uint32_t(list.strings.size());
    out.marks = at(list.marks.data()), out.markCount = std::uint32_t(list.marks.size());
    out.changed = at(changed.data()), out.changedCount = std::uint32_t(changed.size());
    out.deviceWidth = list.deviceWidth, out.deviceHeight = list.deviceHeight;
    out.glides = f.tmrCar.enabled && !f.closed && f.tmrCar.intervalMs > 0;
    const double perMs = p.view->scale() * ratio / twipsPerPixel / std::max(1, f.tmrCar.intervalMs);
    out.glideX = double(f.carDirection) * std::cos(f.carRadians) * 7.0 * perMs;
    out.glideY = -double(f.carDirection) * std::sin(f.carRadians) * 7.0 * perMs;
    return &out;
}

/// The model's controls as JSON, for the page's tests and for finding a point on the surface: not
/// what the page paints, which comes from zvDraw.
EMSCRIPTEN_KEEPALIVE const char* zvScene()
{
    using namespace zelvora;
    Page& p = page();
    const FrmMain& f = p.live->form();
    std::string fixed;
    JsonWriter w(fixed);
    w.beginObject();
    w.key("closed").value(f.closed);
    w.key("running").value(p.session().clock.anyEnabled());
    w.key("replaying").value(p.live->replaying());
    w.key("car");
    rectJson(w, f.car.rect);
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
    p.text = std::move(fixed);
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
/// `bytes`: the file's size.
EMSCRIPTEN_KEEPALIVE void zvReplayBegin(double bytes)
{
    page().reader = std::make_unique<zelvora::RecordingReader>();
    page().reader->expect(std::int64_t(std::fmax(0, std::fmin(bytes, 1099511627776.0))));
}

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

/// Where a replay stopped for good (a state line ahead whose marks cannot be kept): what the page's
/// status says, in German; "" while nothing failed.
EMSCRIPTEN_KEEPALIVE const char* zvReplayFailure() { return page().live->failureWords().c_str(); }

/// For the page's tests: the budget of the marks kept for going back, in bytes, for the session
/// shown from now on (a replay opened next, the drive after a new start).
EMSCRIPTEN_KEEPALIVE void zvGoingBackBudget(double bytes)
{
    zelvora::Page& p = page();
    p.goingBackBudget = std::size_t(std::fmax(0, std::fmin(bytes, 1099511627776.0)));
    p.live->setGoingBackBudget(p.goingBackBudget);
}

/// For the page's tests: the budget of the marks kept for a replay's next state line, in bytes, for
/// the session shown from now on.
EMSCRIPTEN_KEEPALIVE void zvStateLineBudget(double bytes)
{
    zelvora::Page& p = page();
    p.stateLineBudget = std::int64_t(std::fmax(1, std::fmin(bytes, 1099511627776.0)));
    p.live->setStateLineBudget(p.stateLineBudget);
}

/// A reading given up: what was read of it is let go.
EMSCRIPTEN_KEEPALIVE void zvReplayCancel() { page().reader.reset(); }

/// The model's measuring interval, in ms.
EMSCRIPTEN_KEEPALIVE int zvAnnounceIntervalMs() { return page().live->form().tmrSystem.intervalMs; }

/// What must show for the whole design to be seen, in twips.
EMSCRIPTEN_KEEPALIVE float zvContentWidth() { return zelvora::designContent(page().live->form()).width; }
EMSCRIPTEN_KEEPALIVE float zvContentHeight() { return zelvora::designContent(page().live->form()).height; }

}  // extern "C"
