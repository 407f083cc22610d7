// SPDX-License-Identifier: MIT
// What bounds the reading of a script and the marks kept for a state line, and how the text of
// hostile input is shown back.
#include <gtest/gtest.h>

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

// Line ends, a missing last line end, the byte-order mark only at the very start, and the longest
// line that is still read.
TEST(ScriptLineReader, CutsLines)
{
    const std::string longest(scriptLimits::lineBytes, 'x');
    const struct {
        std::string in;
        std::vector<std::string> out;
    } cases[] = {
        {"", {}},
        {"key 32\nstate", {"key 32", "state"}},
        {"key 32\r\n\n", {"key 32\r", ""}},
        {"\xef\xbb\xbfkey 32\n\xef\xbb\xbfstate\n", {"key 32", "\xef\xbb\xbfstate"}},
        {longest + "\nstate\n", {longest, "state"}},
    };
    for (const auto& c : cases) EXPECT_EQ(linesOf(c.in), c.out) << c.in.substr(0, 20);
}

// A line one byte too long ends the reading, naming the line; nothing after it is read.
TEST(ScriptLineReader, ALineTooLongEndsTheReading)
{
    ScriptError error;
    const auto lines = linesOf("state\n" + std::string(scriptLimits::lineBytes + 1, '\0') + "\nstate\n", &error);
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

// The headless runner stops at a line too long (an endless line of zeros ends at once) with its
// message, after running what came before; it answers 2 where its input cannot be read.
TEST(ScriptLimits, RunnerStopsAtALineTooLong)
{
    Repeating zeros(std::string(1, '\0'), std::int64_t(1) << 40);
    std::istream in(&zeros);
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    EXPECT_EQ(runner.run(in), 1);
    EXPECT_EQ(err.str(), "line 1: the line is longer than 4096 bytes\n");

    Failing failing;
    std::istream broken(&failing);
    ScriptRunner second(out, err);
    EXPECT_EQ(second.run(broken), 2);
    EXPECT_FALSE(second.readFailure().empty());
}

// A replay keeps a run of advances as one command, and plays it to the same state lines.
TEST(ScriptLimits, ReplayMergesAdvances)
{
    std::string script = "key 32\n";
    for (int i = 0; i < 1000; ++i) script += "advance 1\n# a comment\n\n";
    script += "state\nadvance 3\nstate\n";
    std::istringstream in(script);
    std::string error;
    auto replay = Replay::read(in, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->size(), 5u);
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
// Where the marks cannot go to a temporary file, the run ends with a message and status 1 rather
// than keeping them in memory without end. (Windows' temporary files do not follow TMPDIR.)
TEST(ScriptLimits, MarksThatCannotSpillEndTheRun)
{
    const char* before = std::getenv("TMPDIR");
    const std::string saved = before ? before : "";
    ::setenv("TMPDIR", "/nonexistent/zelvora", 1);
    std::istringstream in("key 32\nadvance 2000000\nstate\nstate\n");
    std::ostringstream out, err;
    ScriptRunner runner(out, err);
    const int status = runner.run(in);
    if (before) ::setenv("TMPDIR", saved.c_str(), 1);
    else ::unsetenv("TMPDIR");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str().rfind("line 2: the marks for the next state line cannot be kept: the temporary folder "
                              "'/nonexistent/zelvora' cannot be written (No such file or directory)", 0), 0u)
        << err.str();
}
#endif

// Invisible format and direction marks and the C1 controls are shown as escapes; other text stays.
TEST(Printable, EscapesInvisibleMarks)
{
    const struct {
        std::string in, out;
    } cases[] = {
        {"a\u200bb", "a\\u200bb"},
        {"\u202etxt.exe", "\\u202etxt.exe"},
        {"\ufeffkey", "\\ufeffkey"},
        {"\u2066x\u2069", "\\u2066x\\u2069"},
        {"\u200e\u200f\u2060", "\\u200e\\u200f\\u2060"},
        {"next\xc2\x85line", "next\\xc2\\x85line"},
        {"\u00e9\u2014\u20ac", "\u00e9\u2014\u20ac"},
    };
    for (const auto& c : cases) EXPECT_EQ(printable(c.in), c.out) << c.out;
}

}  // namespace zelvora
