// SPDX-License-Identifier: MIT
// What bounds the reading of a script and the marks kept for a state line, and how the text of
// hostile input is shown back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <streambuf>
#include <system_error>

#include "script/printable.h"
#include "script/replay.h"
#include "script/script_runner.h"

namespace zelvora {

namespace {

std::vector<std::string> linesOf(const std::string& text, ScriptError* error = nullptr)
{
    std::istringstream in(text);
    ScriptLineReader reader(in);
    std::vector<std::string> lines;
    std::string_view line;
    ScriptLineReader::Result r;
    while ((r = reader.next(line)) == ScriptLineReader::Result::line) lines.emplace_back(line);
    if (error) *error = r == ScriptLineReader::Result::failed ? reader.error() : ScriptError{};
    return lines;
}

/// The same text over and over, `total` bytes in all, made as it is read.
class Repeating : public std::streambuf {
public:
    Repeating(std::string text, std::int64_t total) : text_(std::move(text)), left_(total) {}

protected:
    int_type underflow() override
    {
        if (left_ <= 0) return traits_type::eof();
        chunk_.clear();
        while (chunk_.size() < 65536) chunk_ += text_;
        if (std::int64_t(chunk_.size()) > left_) chunk_.resize(std::size_t(left_));
        left_ -= std::int64_t(chunk_.size());
        setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    std::string text_, chunk_;
    std::int64_t left_;
};

/// A stream whose read fails, as a file stream's does on a directory.
class Failing : public std::streambuf {
protected:
    int_type underflow() override { throw std::system_error(EISDIR, std::generic_category()); }
};

}  // namespace

/// The lines and the error of `text` cut by the cutter alone, handed over in pieces of `piece` bytes.
std::vector<std::string> cutInPieces(const std::string& text, std::size_t piece, ScriptError& error)
{
    ScriptLineCutter cutter;
    std::vector<std::string> lines;
    std::string_view line;
    for (std::size_t at = 0; at < text.size() && !cutter.failed(); at += piece) {
        std::string_view bytes = std::string_view(text).substr(at, piece);
        for (ScriptLineCutter::Result r; (r = cutter.cut(bytes, line)) == ScriptLineCutter::Result::line;)
            lines.emplace_back(line);
    }
    if (!cutter.failed() && cutter.end(line) == ScriptLineCutter::Result::line) lines.emplace_back(line);
    error = cutter.error();
    return lines;
}

// Line ends (LF or CRLF, neither part of the line nor of its length), a missing last line end, the
// byte-order mark skipped once at the very start (a second one stays, a bad line 1), the longest
// line, with either line end; the same lines however the input is cut into pieces.
TEST(ScriptLineReader, CutsLines)
{
    const std::string longest(scriptLimits::lineBytes, 'x');
    const struct {
        std::string in;
        std::vector<std::string> out;
    } cases[] = {
        {"", {}},
        {"key 32\nstate", {"key 32", "state"}},
        {"key 32\r\n\n", {"key 32", ""}},
        {"key\r32\r\n", {"key\r32"}},
        {"\xef\xbb\xbfkey 32\n\xef\xbb\xbfstate\n", {"key 32", "\xef\xbb\xbfstate"}},
        {"\xef\xbb\xbf\xef\xbb\xbfkey 32\n", {"\xef\xbb\xbfkey 32"}},
        {longest + "\nstate\n", {longest, "state"}},
        {longest + "\r\nstate\r\n", {longest, "state"}},
        {"# Fahrt f\xfcr die 7b\nstate\n", {"# Fahrt f\xfcr die 7b", "state"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(linesOf(c.in), c.out) << c.in.substr(0, 20);
        for (std::size_t piece : {1, 2, 3, 7, 4096, 5000}) {
            ScriptError error;
            EXPECT_EQ(cutInPieces(c.in, piece, error), c.out) << c.in.substr(0, 20) << " in pieces of " << piece;
            EXPECT_EQ(error.problem, ScriptProblem::none);
        }
    }
}

// What ends the reading, with the line and the message every reader gives, in any pieces: a line
// too long (a CR not followed by LF counts), and input that is plainly not text.
TEST(ScriptLineReader, RefusesWhatIsNoScript)
{
    const std::string longest(scriptLimits::lineBytes, 'x');
    std::string random;
    std::uint32_t seed = 7;
    while (random.size() < 3000) {
        seed = seed * 1103515245u + 12345u;
        const char c = char(1 + (seed >> 16) % 255);
        random += c == '\0' ? 'a' : c;
    }
    const struct {
        std::string in;
        std::int64_t lines;  ///< read before the error
        std::string message;
    } cases[] = {
        {longest + "x\n", 0, "line 1: the line is longer than 4096 bytes"},
        {"state\n" + longest + "\rx\n", 1, "line 2: the line is longer than 4096 bytes"},
        {"state\n" + longest + "\r\r\n", 1, "line 2: the line is longer than 4096 bytes"},
        {std::string(10000, '\0'), 0, "line 1: the input is not text (a NUL byte)"},
        {std::string("key 32\nkey\0 32\nstate\n", 20), 1, "line 2: the input is not text (a NUL byte)"},
        {"\xff\xfe" + std::string("k\0e\0y\0 \0003\0002\0\n\0", 14), 0, "line 1: the input is not text (a NUL byte)"},
        {random, -1, "the input is not text (mostly not UTF-8)"},
        {std::string(5000, '\xff') + "\n", 0, "line 1: the input is not text (mostly not UTF-8)"},
        {longest + "x" + std::string(10, '\0') + "\n", 0, "line 1: the line is longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        ScriptError error;
        const auto lines = linesOf(c.in, &error);
        if (c.lines >= 0) {
            EXPECT_EQ(std::int64_t(lines.size()), c.lines) << c.message;
            EXPECT_EQ(error.message, c.message);
        } else {
            EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
        }
        for (std::size_t piece : {1, 5, 4096}) {
            ScriptError cut;
            EXPECT_EQ(cutInPieces(c.in, piece, cut), lines) << c.message << " in pieces of " << piece;
            EXPECT_EQ(cut.message, error.message) << "in pieces of " << piece;
        }
    }
}

// A flood of bad lines shows the first hundred, then how many more there were; the status is 1.
TEST(ScriptLimits, RunnerCutsAFloodOfErrors)
{
    std::string script;
    for (int i = 0; i < 150; ++i) script += "hello\n";
    script += "state\n";
    std::istringstream in(script);
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    EXPECT_EQ(runner.run(in), 1);
    const std::string e = err.str();
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), scriptLimits::shownErrors + 1);
    EXPECT_EQ(e.rfind("line 100: unknown command 'hello'\n\xE2\x80\xA6 and 50 more bad lines\n"),
              e.size() - std::string("line 100: unknown command 'hello'\n\xE2\x80\xA6 and 50 more bad lines\n").size());
    EXPECT_NE(out.str().find("\"carAngle\""), std::string::npos) << "the good line after them still runs";
}

// A line one byte too long ends the reading, naming the line; nothing after it is read.
TEST(ScriptLineReader, ALineTooLongEndsTheReading)
{
    ScriptError error;
    const auto lines = linesOf("state\n" + std::string(scriptLimits::lineBytes + 1, 'x') + "\nstate\n", &error);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(error.problem, ScriptProblem::lineTooLong);
    EXPECT_EQ(error.message, "line 2: the line is longer than 4096 bytes");
}

TEST(ScriptLineReader, AFailedReadIsUnreadable)
{
    Failing failing;
    std::istream in(&failing);
    ScriptLineReader reader(in);
    std::string_view line;
    EXPECT_EQ(reader.next(line), ScriptLineReader::Result::failed);
    EXPECT_EQ(reader.error().problem, ScriptProblem::unreadable);
    EXPECT_FALSE(reader.error().word.empty());
    EXPECT_EQ(reader.next(line), ScriptLineReader::Result::end);
}

// A bad line's words in English are the reader's own, byte for byte, for every problem it names;
// in German each is another text, with the same line number and the same escaped bytes.
TEST(ScriptLineReader, EveryProblemInBothLanguages)
{
    std::vector<ScriptError> errors;
    for (const char* text : {"fly away", "\x01\x1b]0", "key", "key abc", "key 99999", "press 1 2", "press x 1 2",
                             "press 1 x 2", "press 1 2 1e99", "tick", "tick boat", "tick car -1", "advance", "advance 1.5",
                             "resize", "resize 1e300", "state 1"}) {
        const ScriptLine line = readScriptLine(text);
        ASSERT_EQ(line.kind, ScriptLine::Kind::error) << text;
        EXPECT_EQ(lineErrorWords(Language::en, line.problem, line.word), line.error) << text;
        errors.push_back({7, line.problem, line.word, "line 7: " + line.error});
    }
    for (const std::string& input : {std::string(scriptLimits::lineBytes + 1, 'x') + "\n", std::string("state\n\0\n", 8),
                                     std::string(100, '\xff')}) {
        ScriptError error;
        linesOf(input, &error);
        ASSERT_NE(error.problem, ScriptProblem::none);
        errors.push_back(error);
    }
    Failing failing;
    std::istream in(&failing);
    ScriptLineReader reader(in);
    std::string_view line;
    ASSERT_EQ(reader.next(line), ScriptLineReader::Result::failed);
    errors.push_back(reader.error());
    errors.push_back(tooManyBytes(12));
    ReplayBuilder builder(2);
    for (const char* command : {"key 32", "key 37", "key 39"}) builder.add(1, command);
    ASSERT_TRUE(builder.failed());
    errors.push_back(builder.error());
    for (const ScriptError& error : errors) {
        EXPECT_EQ(scriptErrorWords(Language::en, error), error.message);
        const std::string german = scriptErrorWords(Language::de, error);
        EXPECT_EQ(german.rfind("line " + std::to_string(error.line) + ": ", 0), 0u) << german;
        EXPECT_NE(german, error.message);
        if (error.problem == ScriptProblem::unknownCommand) {
            EXPECT_NE(german.find(error.word), std::string::npos) << german;
        }
    }
}

// The headless runner stops at a line too long or at input that is no text (an endless line of
// spaces or of zeros ends at once) with its message; it answers 2 where its input cannot be read.
TEST(ScriptLimits, RunnerStopsAtALineTooLong)
{
    Repeating spaces(" ", std::int64_t(1) << 40);
    std::istream in(&spaces);
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    EXPECT_EQ(runner.run(in), 1);
    EXPECT_EQ(err.str(), "line 1: the line is longer than 4096 bytes\n");

    Repeating zeros(std::string(1, '\0'), std::int64_t(1) << 40);
    std::istream binary(&zeros);
    std::ostringstream noText;
    ScriptRunner third(out, noText);
    EXPECT_EQ(third.run(binary), 1);
    EXPECT_EQ(noText.str(), "line 1: the input is not text (a NUL byte)\n");

    Failing failing;
    std::istream broken(&failing);
    ScriptRunner second(out, err);
    EXPECT_EQ(second.run(broken), 2);
    EXPECT_FALSE(second.readFailure().empty());
}

// A replay keeps a run of advances as the pause before the command that follows it, and gives
// them back as one advance; a script that pauses before its resize does not start with it.
TEST(ScriptLimits, ReplayMergesAdvances)
{
    std::string script = "key 32\n";
    for (int i = 0; i < 1000; ++i) script += "advance 1\n# a comment\n\n";
    script += "state\nadvance 3\nstate\nadvance 2147483647\nadvance 2147483647\nadvance 2147483647\n";
    std::istringstream in(script);
    std::string error;
    auto replay = Replay::read(in, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->size(), 5u);  // key, state, state, and 3 x 2^31 ms in two pauses of 32 bits
    std::string back;
    replay->forEachCommand([&](const ScriptLine& line) {
        back += line.kind == ScriptLine::Kind::advance ? "advance " + std::to_string(line.count) + "\n"
                : line.kind == ScriptLine::Kind::key   ? "key " + std::to_string(line.code) + "\n"
                                                       : "state\n";
    });
    EXPECT_EQ(back, "key 32\nadvance 1000\nstate\nadvance 3\nstate\nadvance 4294967294\nadvance 2147483647\n");

    for (const auto& [text, starts] : {std::pair{"resize 9000\nkey 32\n", true}, {"advance 5\nresize 9000\n", false}}) {
        std::istringstream s(text);
        auto r = Replay::read(s, error);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->startsWithResize(), starts) << text;
    }
}

// A drive of a held key, 50 MB of its recording (a pause and a key some thirty times a second, for
// a day and a half), fits in what a replay keeps, in 16 bytes a key.
TEST(ScriptLimits, AReplayKeepsALongDriveOfAHeldKey)
{
    Repeating drive("advance 33\nkey 39\n", std::int64_t(18) * 2'800'000);
    std::istream in(&drive);
    ScriptError error;
    auto replay = Replay::read(in, error);
    ASSERT_TRUE(replay) << error.message;
    EXPECT_EQ(replay->size(), 2'800'000u);
}

// Past the commands a replay keeps, reading ends with an error that names the line.
TEST(ScriptLimits, ReplayKeepsABoundedNumberOfCommands)
{
    Repeating states("state\n", std::int64_t(scriptLimits::replayCommands + 1) * 6);
    std::istream in(&states);
    ScriptError error;
    EXPECT_FALSE(Replay::read(in, error));
    EXPECT_EQ(error.problem, ScriptProblem::tooLong);
    EXPECT_EQ(error.line, std::int64_t(scriptLimits::replayCommands) + 1);
    EXPECT_EQ(error.message, "line 4194305: the script has more than 4194304 commands, the most a replay keeps");
}

#ifndef _WIN32
// Where the marks cannot go to a temporary file, the state line that needs them ends the run with a
// message and status 1, rather than keeping them in memory without end; a run with no state line
// ahead of them has nothing to lose, and ends with 0. (Windows' temporary files do not follow
// TMPDIR.)
TEST(ScriptLimits, MarksThatCannotSpillEndTheRunAtTheirStateLine)
{
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", "/nonexistent/zelvora", 1);
    std::istringstream in("key 32\nadvance 2000000\nbad\nstate\nstate\n"), none("key 32\nadvance 2000000\nkey 27\n");
    std::ostringstream out, err, noneOut, noneErr;
    ScriptRunner runner(out, err), withoutState(noneOut, noneErr);
    const int status = runner.run(in);
    const int noneStatus = withoutState.run(none);
    if (before) ::setenv("TMPDIR", saved.c_str(), 1);
    else ::unsetenv("TMPDIR");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "line 3: unknown command 'bad'\n"
                         "line 4: the marks for the next state line cannot be kept: the temporary folder "
                         "'/nonexistent/zelvora' cannot be written (No such file or directory)\n");
    EXPECT_EQ(noneStatus, 0);
    EXPECT_EQ(noneErr.str(), "");
}
#endif

// Every character of the categories Cc, Cf, Zl, Zp, Co and Cs and every unassigned one is shown as
// an escape, and so is the backslash; other text, of any script, stays.
TEST(Printable, EscapesByCategory)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"a\u200bb", "a\\u200bb"},
        {"\u202etxt.exe", "\\u202etxt.exe"},
        {"\ufeffkey", "\\ufeffkey"},
        {"\u2066x\u2069", "\\u2066x\\u2069"},
        {"next\xc2\x85line", "next\\xc2\\x85line"},
        {"tag\U000E0041\U000E0042\u00ad.txt", "tag\\U000e0041\\U000e0042\\u00ad.txt"},
        {"\u0600\u0605\u06dd\u070f\u180e", "\\u0600\\u0605\\u06dd\\u070f\\u180e"},
        {"\ufff9\ufffb\U000110BD\U0001D173", "\\ufff9\\ufffb\\U000110bd\\U0001d173"},
        {"\U000E0001\U000E0020\U000E007F", "\\U000e0001\\U000e0020\\U000e007f"},
        {"\u2028\u2029", "\\u2028\\u2029"},                          // Zl, Zp
        {"\ue000\U000F0000\U0010FFFD", "\\ue000\\U000f0000\\U0010fffd"},  // private use
        {"\u0378\uffff\U0010FFFF\U0002FFFF", "\\u0378\\uffff\\U0010ffff\\U0002ffff"},  // unassigned
        {"a\\x1b", "a\\\\x1b"},
        {"\\", "\\\\"},
        {"\u00e9\u2014\u20ac \u0645\u0631\u062d\u0628\u0627 \u65e5\u672c \U0001F697 \u00a0", "\u00e9\u2014\u20ac \u0645\u0631\u062d\u0628\u0627 \u65e5\u672c \U0001F697 \u00a0"},
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.out;
    EXPECT_STREQ(printableUnicodeVersion(), "14.0.0");
}

}  // namespace zelvora
