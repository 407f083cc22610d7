// SPDX-License-Identifier: MIT
#include "app/script_runner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <limits>
#include <ostream>
#include <string>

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

Parse integer(std::string_view word, std::int64_t lo, std::int64_t hi, std::int64_t& out)
{
    std::string_view w = word;
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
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
    std::string_view w = word;
    if (!w.empty() && w.front() == '+') w.remove_prefix(1);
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

// ---- JSON ------------------------------------------------------------------------------------

void writeNumber(std::string& s, float v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back
    s.append(buf, r.ptr);
}

void writeNumber(std::string& s, double v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}

void writeString(std::string& s, std::string_view text)
{
    s += '"';
    for (char c : text) {
        switch (c) {
        case '"': s += "\\\""; break;
        case '\\': s += "\\\\"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                s += buf;
            } else {
                s += c;
            }
        }
    }
    s += '"';
}

const char* boolean(bool b) { return b ? "true" : "false"; }

void writePair(std::string& s, const std::array<Label, 2>& labels)
{
    s += '[';
    writeString(s, labels[0].caption);
    s += ',';
    writeString(s, labels[1].caption);
    s += ']';
}

void writeMark(std::string& s, const Mark& m)
{
    if (m.kind == Mark::Kind::Point) {
        s += "{\"type\":\"point\",\"x\":";
        writeNumber(s, m.x1);
        s += ",\"y\":";
        writeNumber(s, m.y1);
    } else {
        s += "{\"type\":\"line\",\"x1\":";
        writeNumber(s, m.x1);
        s += ",\"y1\":";
        writeNumber(s, m.y1);
        s += ",\"x2\":";
        writeNumber(s, m.x2);
        s += ",\"y2\":";
        writeNumber(s, m.y2);
    }
    s += ",\"color\":" + std::to_string(m.color) + '}';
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

void ScriptRunner::drawOnMap(const Mark& mark) { marks_.push_back(mark); }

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
    s.reserve(2048 + marks_.size() * 64);
    s += "{\"carAngle\":" + std::to_string(f.carAngle);
    s += ",\"carRadians\":";
    writeNumber(s, f.carRadians);
    s += ",\"carDirection\":" + std::to_string(f.carDirection);
    s += ",\"currentCell\":" + std::to_string(f.currentCell);
    s += ",\"leaderNode\":" + std::to_string(f.leaderNode);
    s += ",\"lastNearest\":" + std::to_string(f.lastNearest);
    s += ",\"intervalCount\":" + std::to_string(f.intervalCount);
    s += ",\"car\":{\"left\":";
    writeNumber(s, f.car.rect.left);
    s += ",\"top\":";
    writeNumber(s, f.car.rect.top);
    s += "},\"timers\":{\"tmrCar\":";
    s += boolean(f.tmrCar.enabled);
    s += ",\"tmrSystem\":";
    s += boolean(f.tmrSystem.enabled);
    s += "},\"cellsVisible\":[";
    for (int i = 0; i < cellCount; ++i) s += std::string(i ? "," : "") + boolean(f.cell[i].visible);
    s += "],\"cellBackColor\":[";
    for (int i = 0; i < cellCount; ++i) s += (i ? "," : "") + std::to_string(f.cell[i].backColor);
    s += "],\"nodeFillColor\":[";
    for (int k = 0; k < nodeCount; ++k) s += (k ? "," : "") + std::to_string(f.s[k].fillColor);
    s += "],\"labels\":{\"lblBase\":";
    writePair(s, f.lblBase);
    s += ",\"lblInternal\":";
    writePair(s, f.lblInternal);
    s += ",\"lblActive\":";
    writePair(s, f.lblActive);
    s += ",\"lblStandby\":";
    writePair(s, f.lblStandby);
    s += ",\"lblIntervals\":";
    writeString(s, f.lblIntervals.caption);
    s += "},\"background\":{\"width\":";
    writeNumber(s, f.background.rect.width);
    s += "},\"lblTitle\":{\"left\":";
    writeNumber(s, f.lblTitle.rect.left);
    s += ",\"width\":";
    writeNumber(s, f.lblTitle.rect.width);
    s += "},\"imgLogo\":{\"left\":";
    writeNumber(s, f.imgLogo.rect.left);
    s += ",\"width\":";
    writeNumber(s, f.imgLogo.rect.width);
    s += "},\"closed\":";
    s += boolean(f.closed);
    s += ",\"marks\":[";
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        if (i) s += ',';
        writeMark(s, marks_[i]);
    }
    s += "]}\n";
    marks_.clear();
    out_ << s;
}

}  // namespace zelvora
