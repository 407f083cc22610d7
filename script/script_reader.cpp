// SPDX-License-Identifier: MIT
#include "script/script_reader.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <istream>
#include <limits>
#include <streambuf>
#include <system_error>
#include <utility>
#include <vector>

#include "script/printable.h"
#include "core/number_text.h"

namespace zelvora {

namespace {

// Cuts a stream of bytes into script lines and parses a line into a ScriptLine, with any error
// described in it. ScriptLineReader::next fetches bytes and feeds them to ScriptLineCutter::cut,
// which holds an unfinished line in buffer_ until its line feed arrives and has whole check its
// length and encoding. readScriptLine works on one finished line and does not know its number. The
// first failure stays in the cutter, and later calls of cut and end answer failed. lineErrorWords
// and scriptErrorWords word the same problems in a chosen language.
constexpr std::int64_t maxCount = std::numeric_limits<std::int32_t>::max();

// The words are views into the caller's text and live no longer than it does. A '#' ends the line
// even inside a word: "key 13#go" gives "key" and "13".
std::vector<std::string_view> words(std::string_view line)
{
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> result;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Blanks at the end of the line leave j equal to i; without the test they would add an
        // empty word.
        if (j > i) result.push_back(line.substr(i, j - i));
        i = j;
    }
    return result;
}

/// A leading '+' is allowed, but only before a digit or a point.
std::string_view withoutPlus(std::string_view word)
{
    if (word.size() > 1 && word.front() == '+' && word[1] != '-' && word[1] != '+') word.remove_prefix(1);
    return word;
}

NumberParse integer(std::string_view word, std::int64_t lo, std::int64_t hi, std::int64_t& out)
{
    const std::string_view w = withoutPlus(word);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
    // On overflow from_chars still moves end past the digits, so a number of thirty digits gets
    // through to the range check, while "12x" stops at the x and is malformed.
    if (w.empty() || end != w.data() + w.size()) return NumberParse::malformed;
    if (ec == std::errc::result_out_of_range || value < lo || value > hi) return NumberParse::outOfRange;
    if (ec != std::errc()) return NumberParse::malformed;
    out = value;
    return NumberParse::ok;
}

/// A coordinate or width: a finite decimal number that a single-precision value holds.
NumberParse coordinate(std::string_view word, float& out)
{
    double value = 0;
    const NumberParse p = parseNumber(withoutPlus(word), value);
    if (p != NumberParse::ok) return p;
    if (!std::isfinite(value)) return NumberParse::outOfRange;
    const float single = static_cast<float>(value);
    // 1e39 is finite as a double but beyond the roughly 3.4e38 a float holds, so the value is
    // tested again after narrowing.
    if (!std::isfinite(single)) return NumberParse::outOfRange;
    out = single;
    return NumberParse::ok;
}

}  // namespace

// A blank or comment-only line returns a ScriptLine left at its defaults. An error can still carry
// values read before it, such as the x of a press whose y is bad, so callers must look at kind
// first.
ScriptLine readScriptLine(std::string_view text)
{
    const auto w = words(text);
    ScriptLine line;
    if (w.empty()) return line;
    // Marks the shared line as an error and returns a copy, so that each check can end the parse
    // with one return. lineErrorWords later looks the word up, so it must stay one of the names
    // known there.
    auto fail = [&](ScriptProblem problem, std::string word, std::string what) {
        line.kind = ScriptLine::Kind::error;
        line.problem = problem;
        line.word = std::move(word);
        line.error = std::move(what);
        return line;
    };
    auto bad = [](NumberParse p) { return p != NumberParse::ok; };
    auto argumentError = [&](NumberParse p, const char* name) {
        const bool range = p == NumberParse::outOfRange;
        return fail(range ? ScriptProblem::outOfRange : ScriptProblem::notANumber, name,
                    std::string(name) + (range ? " is out of range" : " is not a number"));
    };
    auto usage = [&](const char* command, const char* text) { return fail(ScriptProblem::usage, command, text); };
    // The bounds count arguments without the command itself, hence the + 1: tick with (1, 2)
    // accepts two or three words.
    auto arityOk = [&](std::size_t lo, std::size_t hi) { return w.size() >= lo + 1 && w.size() <= hi + 1; };

    const std::string_view command = w[0];
    std::int64_t n = 0;
    if (command == "key") {
        if (!arityOk(1, 1)) return usage("key", "usage: key CODE");
        // The bounds are those of the 16-bit code the number is stored in, so the cast below loses
        // nothing.
        if (auto p = integer(w[1], -32768, 32767, n); bad(p)) return argumentError(p, "key code");
        line.kind = ScriptLine::Kind::key;
        line.code = std::int16_t(n);
    } else if (command == "press") {
        if (!arityOk(3, 3)) return usage("press", "usage: press BUTTON X Y");
        if (auto p = integer(w[1], -32768, 32767, n); bad(p)) return argumentError(p, "button");
        if (auto p = coordinate(w[2], line.x); bad(p)) return argumentError(p, "x");
        if (auto p = coordinate(w[3], line.y); bad(p)) return argumentError(p, "y");
        line.kind = ScriptLine::Kind::press;
        line.code = std::int16_t(n);
    } else if (command == "tick") {
        if (!arityOk(1, 2)) return usage("tick", "usage: tick car|system [N]");
        if (w[1] != "car" && w[1] != "system") return fail(ScriptProblem::tickTarget, "", "tick takes car or system");
        // A tick without a count is one tick, and 0 is allowed. The upper bound, maxCount, is what
        // the 32-bit count of a Replay command can hold.
        n = 1;
        if (w.size() == 3)
            if (auto p = integer(w[2], 0, maxCount, n); bad(p)) return argumentError(p, "count");
        line.kind = w[1] == "car" ? ScriptLine::Kind::tickCar : ScriptLine::Kind::tickSystem;
        line.count = n;
    } else if (command == "advance") {
        if (!arityOk(1, 1)) return usage("advance", "usage: advance MS");
        if (auto p = integer(w[1], 0, maxCount, n); bad(p)) return argumentError(p, "time");
        line.kind = ScriptLine::Kind::advance;
        line.count = n;
    } else if (command == "resize") {
        if (!arityOk(1, 1)) return usage("resize", "usage: resize WIDTH");
        if (auto p = coordinate(w[1], line.x); bad(p)) return argumentError(p, "width");
        line.kind = ScriptLine::Kind::resize;
    } else if (command == "state") {
        if (!arityOk(0, 0)) return usage("state", "usage: state");
        line.kind = ScriptLine::Kind::state;
    } else {
        return fail(ScriptProblem::unknownCommand, printable(command), "unknown command '" + printable(command) + "'");
    }
    return line;
}

namespace {

/// The name of a command's argument (as `ScriptLine::word` has it) in German, for the catalogue.
std::string_view argumentName(Language language, std::string_view english)
{
    // These names must equal the ones readScriptLine hands to argumentError; a name missing here
    // is shown in English.
    for (const auto& [name, german] : {std::pair{"key code", trNoop("Tastencode")}, std::pair{"button", trNoop("Maustaste")},
                                       std::pair{"count", trNoop("Anzahl")}, std::pair{"time", trNoop("Zeit")},
                                       std::pair{"width", trNoop("Breite")}})
        if (english == name) return tr(language, german);
    return english;  // x and y
}

}  // namespace

std::string lineErrorWords(Language language, ScriptProblem problem, std::string_view word)
{
    const auto words = [language](std::string_view german) { return tr(language, german); };
    switch (problem) {
    case ScriptProblem::none: return "";
    case ScriptProblem::unknownCommand: return fill(words(trNoop("unbekannter Befehl „%1“")), {word});
    case ScriptProblem::usage:
        for (const auto& [command, german] :
             {std::pair{"key", trNoop("Aufruf: key CODE")}, std::pair{"press", trNoop("Aufruf: press MAUSTASTE X Y")},
              std::pair{"tick", trNoop("Aufruf: tick car|system [N]")}, std::pair{"advance", trNoop("Aufruf: advance MS")},
              std::pair{"resize", trNoop("Aufruf: resize BREITE")}, std::pair{"state", trNoop("Aufruf: state")}})
            if (word == command) return std::string(words(german));
        return std::string(word);
    case ScriptProblem::tickTarget: return std::string(words(trNoop("tick nimmt car oder system")));
    case ScriptProblem::notANumber: return fill(words(trNoop("%1 ist keine Zahl")), {argumentName(language, word)});
    case ScriptProblem::outOfRange:
        return fill(words(trNoop("%1 liegt außerhalb des erlaubten Bereichs")), {argumentName(language, word)});
    case ScriptProblem::lineTooLong:
        return fill(words(trNoop("die Zeile ist länger als %1 Bytes")), {std::to_string(scriptLimits::lineBytes)});
    // The word is compared with the exact detail that looksLikeText gives for a NUL; anything else
    // is told as mostly not UTF-8.
    case ScriptProblem::notText:
        return fill(words(trNoop("die Eingabe ist kein Text (%1)")),
                    {words(word == "a NUL byte" ? trNoop("ein NUL-Byte") : trNoop("überwiegend kein UTF-8"))});
    case ScriptProblem::unreadable:
        // The system's own words, where it gave any.
        return word.empty() ? std::string(words(trNoop("die Eingabe lässt sich nicht lesen")))
                            : fill(words(trNoop("die Eingabe lässt sich nicht lesen (%1)")), {word});
    // This sentence needs the limit's number, which is not passed in; scriptErrorWords words the
    // case itself and does not call here for it.
    case ScriptProblem::tooLong: break;
    }
    return "";
}

std::string scriptErrorWords(Language language, const ScriptError& error)
{
    std::string what;
    // The word tells the two limits apart: tooManyBytes sets "bytes" and a limit in MiB,
    // ReplayBuilder::add sets "commands" and a limit in commands.
    if (error.problem == ScriptProblem::tooLong)
        what = fill(tr(language, error.word == "bytes" ? trNoop("das Skript ist länger als %1 MiB, mehr liest ein Abspielen nicht")
                                                       : trNoop("das Skript hat mehr als %1 Befehle, mehr behält ein Abspielen nicht")),
                    {std::to_string(error.limit)});
    else
        what = lineErrorWords(language, error.problem, error.word);
    // The prefix is the script protocol's own, the same in every language, so that a tool can
    // find the line; only what is wrong is in the reader's language.
    return "line " + std::to_string(error.line) + ": " + what;
}

void ScriptLineCutter::fail(ScriptProblem problem, const std::string& what, const std::string& detail)
{
    // The first failure wins, so a later and less exact reason cannot replace it.
    if (failed()) return;
    if (number_ == 0) number_ = 1;  // an input that failed before its first line was whole
    error_ = {number_, problem, detail,
              "line " + std::to_string(number_) + ": " + what + (detail.empty() ? "" : " (" + detail + ")")};
    // The text being checked may be a view into buffer_, so nothing may read that text after a
    // failure.
    buffer_ = {};
}

// A NUL is looked for in every text passed in, but UTF-8 is judged only over the first
// textCheckBytes of the input, with judged_ and invalid_ adding up from line to line.
bool ScriptLineCutter::looksLikeText(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos) {
        fail(ScriptProblem::notText, "the input is not text", "a NUL byte");
        return false;
    }
    if (judged_ >= scriptLimits::textCheckBytes) return true;
    text = text.substr(0, scriptLimits::textCheckBytes - judged_);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = static_cast<unsigned char>(text[i]) < 0x80 ? 1 : utf8SequenceLength(text, i);
        // An invalid byte counts once and the scan moves on by one, so that it can pick up at the
        // next valid sequence.
        if (n == 0) ++invalid_;
        i += n ? n : 1;
    }
    // Nothing is decided below 64 bytes; at 64, 16 invalid bytes still pass (64 is not more than
    // 64) and 17 fail (68 is).
    judged_ += text.size();
    // A few stray bytes (a Latin-1 comment) are bad lines; a block mostly of them is no script.
    if (judged_ >= 64 && invalid_ * 4 > judged_) {
        fail(ScriptProblem::notText, "the input is not text", "mostly not UTF-8");
        return false;
    }
    return true;
}

void ScriptLineCutter::tooLong()
{
    fail(ScriptProblem::lineTooLong, "the line is longer than " + std::to_string(scriptLimits::lineBytes) + " bytes");
}

// The text check goes first because input that is no text may run on without a line feed; "not
// text" is then the reason told, and the length only where that check passes.
ScriptLineCutter::Result ScriptLineCutter::tooLong(std::string_view text)
{
    // Only what may be a line is looked at, however the input came in pieces.
    if (looksLikeText(text.substr(0, scriptLimits::lineBytes + 1))) tooLong();
    return Result::failed;
}

ScriptLineCutter::Result ScriptLineCutter::whole(std::string_view text, std::string_view& line)
{
    // The one byte over the limit is room for a CR; a text of that size passes the second check
    // below only if its last byte was one.
    if (text.size() > scriptLimits::lineBytes + 1) return tooLong(text);
    if (!looksLikeText(text)) return Result::failed;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    if (text.size() > scriptLimits::lineBytes) {
        tooLong();
        return Result::failed;
    }
    // The mark says how the text is encoded; it is no part of the script.
    if (number_ == 1 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    line = text;
    return Result::line;
}

// Takes at most one line from the front of bytes, so the caller repeats the call until it answers
// more. Given "key 1" and then "3\nstate\n", it answers more, then "key 13", then "state". The
// line is a view into the caller's bytes or into line_, so it must be used before either changes.
ScriptLineCutter::Result ScriptLineCutter::cut(std::string_view& bytes, std::string_view& line)
{
    if (failed()) return Result::failed;
    if (bytes.empty()) return Result::more;
    const std::size_t end = bytes.find('\n');
    const std::string_view piece = bytes.substr(0, end);
    if (end == std::string_view::npos) {
        bytes_ += std::int64_t(piece.size());
        bytes = {};
        // Room for a line and a CR whose LF is still to come; beyond that it is too long already.
        // The line's number is told once it fails.
        const std::size_t size = buffer_.size() + piece.size();
        // piece cannot be empty here, since empty bytes returned above, so back() is valid.
        // Failing before the line feed arrives keeps buffer_ bounded on input that has none.
        const bool over = size > scriptLimits::lineBytes + 1 ||
                          (size == scriptLimits::lineBytes + 1 && piece.back() != '\r');
        if (over || piece.find('\0') != std::string_view::npos) {
            ++number_;
            buffer_.append(piece.substr(0, scriptLimits::lineBytes + 1));
            // If the length is not over, the whole piece fitted into buffer_, so looksLikeText is
            // certain to meet the NUL and set the error; its answer is not needed.
            return over ? tooLong(buffer_) : (looksLikeText(buffer_), Result::failed);
        }
        buffer_.append(piece);
        return Result::more;
    }
    bytes_ += std::int64_t(end + 1);
    bytes.remove_prefix(end + 1);
    ++number_;
    // A line that lies whole in bytes is handed on without a copy.
    if (buffer_.empty()) return whole(piece, line);
    // The cap limits the copying without changing the verdict: buffer_ already holds something, so
    // a shortened piece still brings the total past lineBytes + 1 and whole refuses it.
    buffer_.append(piece.substr(0, scriptLimits::lineBytes + 1));
    // The finished line moves to line_, where its view stays valid after the return while buffer_
    // starts empty for the next line.
    line_.swap(buffer_);
    buffer_.clear();
    return whole(line_, line);
}

// Gives the last line of input that does not close with a line feed. The answer more means that
// nothing was left over.
ScriptLineCutter::Result ScriptLineCutter::end(std::string_view& line)
{
    if (failed()) return Result::failed;
    if (buffer_.empty()) return Result::more;
    ++number_;
    line_.swap(buffer_);
    buffer_.clear();
    return whole(line_, line);
}

ScriptLineReader::Result ScriptLineReader::next(std::string_view& line)
{
    // done_ is set on failure as well, so the call after a failed one answers end; a caller must
    // act on failed when it first sees it.
    if (done_) return Result::end;
    std::streambuf* in = in_.rdbuf();
    try {
        for (;;) {
            if (left_.empty()) {
                // What the stream holds already, or else one byte, waited for: a line typed or
                // piped in is run as soon as it is whole.
                const std::streamsize ready = in ? in->in_avail() : -1;
                if (ready > 0) {
                    chunk_.resize(std::size_t(std::min<std::streamsize>(ready, 65536)));
                    // sgetn may deliver fewer bytes than asked for, and the second resize drops
                    // the unfilled part. If none came, cut answers more and the loop asks again.
                    chunk_.resize(std::size_t(in->sgetn(chunk_.data(), std::streamsize(chunk_.size()))));
                } else {
                    const int c = in ? in->sbumpc() : std::char_traits<char>::eof();
                    if (c == std::char_traits<char>::eof()) {
                        done_ = true;
                        // Bytes are taken straight from the stream buffer, which leaves the
                        // stream's own state alone, so the end is recorded by hand. A stream
                        // without a buffer is already bad and is told as unreadable below.
                        in_.setstate(std::ios::eofbit);
                        if (in_.bad()) {
                            cutter_.fail(ScriptProblem::unreadable, "the input cannot be read");
                            return Result::failed;
                        }
                        // A last line without its line feed is answered now; done_ makes the next
                        // call answer end.
                        const ScriptLineCutter::Result last = cutter_.end(line);
                        if (last == ScriptLineCutter::Result::line) return Result::line;
                        return last == ScriptLineCutter::Result::failed ? Result::failed : Result::end;
                    }
                    chunk_.assign(1, char(c));
                }
                // left_ and the lines cut from it can point into chunk_, so chunk_ is refilled
                // only when left_ is used up, and a line holds only until the next call.
                left_ = chunk_;
            }
            const ScriptLineCutter::Result got = cutter_.cut(left_, line);
            if (got == ScriptLineCutter::Result::line) return Result::line;
            if (got == ScriptLineCutter::Result::failed) {
                done_ = true;
                return Result::failed;
            }
        }
    } catch (const std::system_error& e) {
        // A file stream throws where the system's read fails (a directory, an I/O error).
        in_.setstate(std::ios::badbit);
        done_ = true;
        cutter_.fail(ScriptProblem::unreadable, "the input cannot be read", printable(e.code().message(), 200));
        return Result::failed;
    } catch (const std::exception&) {
        // system_error is itself a std::exception, so its handler must stay first or the system's
        // message would be lost here.
        in_.setstate(std::ios::badbit);
        done_ = true;
        cutter_.fail(ScriptProblem::unreadable, "the input cannot be read");
        return Result::failed;
    }
}

}  // namespace zelvora
