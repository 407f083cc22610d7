// SPDX-License-Identifier: MIT
#include "app/script_runner.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <string>

#include "app/json_writer.h"
#include "core/design_metrics.h"
#include "core/key_codes.h"
#include "ui/layout.h"

namespace zelvora {

namespace {

constexpr std::int64_t maxCount = std::numeric_limits<std::int32_t>::max();

std::vector<std::string_view> words(std::string_view line)
{
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        if (j > i) result.push_back(line.substr(i, j - i));
        i = j;
    }
    return result;
}

enum class Parse { ok, malformed, outOfRange };

/// A leading '+' is allowed, but only before a digit or a point.
std::string_view withoutPlus(std::string_view word)
{
    if (word.size() > 1 && word.front() == '+' && word[1] != '-' && word[1] != '+') word.remove_prefix(1);
    return word;
}

Parse integer(std::string_view word, std::int64_t lo, std::int64_t hi, std::int64_t& out)
{
    const std::string_view w = withoutPlus(word);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    if (w.empty() || end != w.data() + w.size()) return Parse::malformed;
    if (ec == std::errc::result_out_of_range || value < lo || value > hi) return Parse::outOfRange;
    if (ec != std::errc()) return Parse::malformed;
    out = value;
    return Parse::ok;
}

/// A coordinate or width: a finite decimal number that a single-precision value holds.
Parse coordinate(std::string_view word, float& out)
{
    const std::string_view w = withoutPlus(word);
    double value = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value, std::chars_format::general);
    if (w.empty() || end != w.data() + w.size()) return Parse::malformed;
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(value)))
        return Parse::outOfRange;
    if (ec != std::errc()) return Parse::malformed;
    const float single = static_cast<float>(value);
    if (!std::isfinite(single)) return Parse::outOfRange;
    out = single;
    return Parse::ok;
}

}  // namespace

ScriptRunner::ScriptRunner(std::ostream& out, std::ostream& err) : out_(out), err_(err), form_(*this)
{
    form_.Form_Load();
    form_.setInnerSize(layout::designInnerWidth, layout::designInnerHeight);
    form_.Form_Resize();
    form_.damage.clear();
}

SizeF ScriptRunner::measureText(const FontSpec& font, std::string_view text) const
{
    return designTextSize(font, text);
}

void ScriptRunner::drawOnMap(const Mark& mark) { marks_.add(mark); }

int ScriptRunner::run(std::istream& in)
{
    std::string line;
    std::int64_t number = 0;
    while (std::getline(in, line)) runLine(++number, line);
    out_.flush();
    return hadError_ ? 1 : 0;
}

void ScriptRunner::runLine(std::int64_t lineNumber, std::string_view line)
{
    const auto w = words(line);
    if (w.empty()) return;
    auto fail = [&](std::string_view what) {
        hadError_ = true;
        err_ << "line " << lineNumber << ": " << what << '\n';
    };
    auto argument = [&](Parse p, std::string_view name) {
        if (p == Parse::malformed) fail(std::string(name) + " is not a number");
        if (p == Parse::outOfRange) fail(std::string(name) + " is out of range");
        return p == Parse::ok;
    };
    auto arity = [&](std::size_t lo, std::size_t hi, std::string_view usage) {
        if (w.size() < lo + 1 || w.size() > hi + 1) {
            fail("usage: " + std::string(usage));
            return false;
        }
        return true;
    };

    const std::string_view command = w[0];
    std::int64_t n = 0;
    if (command == "key") {
        if (!arity(1, 1, "key CODE") || !argument(integer(w[1], -32768, 32767, n), "key code")) return;
        if (!form_.closed) key(std::int16_t(n));
    } else if (command == "press") {
        if (!arity(3, 3, "press BUTTON X Y")) return;
        float x = 0, y = 0;
        if (!argument(integer(w[1], -32768, 32767, n), "button") || !argument(coordinate(w[2], x), "x") ||
            !argument(coordinate(w[3], y), "y"))
            return;
        if (!form_.closed) press(std::int16_t(n), x, y);
    } else if (command == "tick") {
        if (!arity(1, 2, "tick car|system [N]")) return;
        if (w[1] != "car" && w[1] != "system") return fail("tick takes car or system");
        n = 1;
        if (w.size() == 3 && !argument(integer(w[2], 0, maxCount, n), "count")) return;
        if (form_.closed) return;
        for (std::int64_t i = 0; i < n; ++i) w[1] == "car" ? form_.tmrCar_Timer() : form_.tmrSystem_Timer();
        form_.damage.clear();
    } else if (command == "advance") {
        if (!arity(1, 1, "advance MS") || !argument(integer(w[1], 0, maxCount, n), "time")) return;
        if (!form_.closed) advance(n);
    } else if (command == "resize") {
        float width = 0;
        if (!arity(1, 1, "resize WIDTH") || !argument(coordinate(w[1], width), "width")) return;
        if (form_.closed) return;
        form_.setInnerSize(width, form_.scaleHeight);
        form_.Form_Resize();
        form_.damage.clear();
    } else if (command == "state") {
        if (!arity(0, 0, "state")) return;
        printState();
    } else {
        fail("unknown command '" + std::string(command) + "'");
    }
}

void ScriptRunner::key(std::int16_t code)
{
    form_.Form_KeyDown(code, 0);
    followTimers();
    form_.damage.clear();
}

void ScriptRunner::press(std::int16_t button, float x, float y)
{
    if (!form_.isOnSurface(x, y)) return;
    form_.Form_MouseDown(button, 0, x, y);
    if (button == buttons::left) form_.Form_Click();
    followTimers();
    form_.damage.clear();
}

void ScriptRunner::followTimers()
{
    if (!form_.tmrCar.enabled) carDue_.reset();
    else if (!carDue_) carDue_ = now_ + form_.tmrCar.intervalMs;
    if (!form_.tmrSystem.enabled) systemDue_.reset();
    else if (!systemDue_) systemDue_ = now_ + form_.tmrSystem.intervalMs;
}

void ScriptRunner::advance(std::int64_t ms)
{
    const std::int64_t end = now_ + ms;
    for (;;) {
        const bool carNext = carDue_ && *carDue_ <= end && (!systemDue_ || *carDue_ <= *systemDue_);
        const bool systemNext = !carNext && systemDue_ && *systemDue_ <= end;
        if (carNext) {
            now_ = *carDue_;
            *carDue_ += form_.tmrCar.intervalMs;
            form_.tmrCar_Timer();
        } else if (systemNext) {
            now_ = *systemDue_;
            *systemDue_ += form_.tmrSystem.intervalMs;
            form_.tmrSystem_Timer();
        } else {
            break;
        }
        form_.damage.clear();
    }
    now_ = end;
}

void ScriptRunner::printState()
{
    const FrmMain& f = form_;
    std::string s;
    JsonWriter w(s);
    auto pair = [&](const std::array<Label, 2>& labels) {
        w.beginArray().value(labels[0].caption).value(labels[1].caption).endArray();
    };
    w.beginObject();
    w.key("carAngle").value(int(f.carAngle));
    w.key("carRadians").value(f.carRadians);
    w.key("carDirection").value(int(f.carDirection));
    w.key("currentCell").value(int(f.currentCell));
    w.key("leaderNode").value(int(f.leaderNode));
    w.key("lastNearest").value(int(f.lastNearest));
    w.key("intervalCount").value(std::int64_t(f.intervalCount));
    w.key("car").beginObject().key("left").value(f.car.rect.left).key("top").value(f.car.rect.top).endObject();
    w.key("timers").beginObject().key("tmrCar").value(f.tmrCar.enabled).key("tmrSystem").value(f.tmrSystem.enabled).endObject();
    w.key("cellsVisible").beginArray();
    for (const Shape& c : f.cell) w.value(c.visible);
    w.endArray();
    w.key("cellBackColor").beginArray();
    for (const Shape& c : f.cell) w.value(c.backColor);
    w.endArray();
    w.key("nodeFillColor").beginArray();
    for (const Shape& n : f.s) w.value(n.fillColor);
    w.endArray();
    w.key("labels").beginObject();
    w.key("lblBase");
    pair(f.lblBase);
    w.key("lblInternal");
    pair(f.lblInternal);
    w.key("lblActive");
    pair(f.lblActive);
    w.key("lblStandby");
    pair(f.lblStandby);
    w.key("lblIntervals").value(f.lblIntervals.caption);
    w.endObject();
    w.key("background").beginObject().key("width").value(f.background.rect.width).endObject();
    w.key("lblTitle").beginObject().key("left").value(f.lblTitle.rect.left).key("width").value(f.lblTitle.rect.width).endObject();
    w.key("imgLogo").beginObject().key("left").value(f.imgLogo.rect.left).key("width").value(f.imgLogo.rect.width).endObject();
    w.key("closed").value(f.closed);
    w.key("marks");
    out_ << s << '[';
    marks_.drainTo(out_);
    out_ << "]}\n";
}

}  // namespace zelvora
