// SPDX-License-Identifier: MIT
// The figures to take home: one CSV row per interval, equal to the state lines' figures at each
// interval, for a script headless and for the drive a live session shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/key_codes.h"
#include "fixture.h"
#include "live/live_session.h"
#include "script/interval_csv.h"
#include "script/recorder.h"
#include "script/replay.h"
#include "script/script_reader.h"
#include "script/script_runner.h"
#include "words/words.h"

namespace zelvora {

namespace {

using testing::readFile;

std::string csvOf(const std::string& script, int expectedStatus = 0)
{
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(writeIntervalCsv(in, out, err), expectedStatus) << err.str();
    return out.str();
}

/// The JSON text of a value in a state line: what follows "name": up to the next ',' or '}'.
std::string raw(const std::string& line, const std::string& name, std::size_t from = 0)
{
    const std::size_t at = line.find("\"" + name + "\":", from);
    if (at == std::string::npos) return "?";
    const std::size_t begin = at + name.size() + 3;
    return line.substr(begin, line.find_first_of(",}", begin) - begin);
}

/// The two captions of a label pair in a state line, as CSV fields.
std::string captions(const std::string& line, const std::string& name)
{
    const std::size_t at = line.find("\"" + name + "\":[\"");
    if (at == std::string::npos) return "?,?";
    const std::size_t a = at + name.size() + 5;
    const std::size_t aEnd = line.find('"', a);
    const std::size_t b = aEnd + 3;
    return line.substr(a, aEnd - a) + ',' + line.substr(b, line.find('"', b) - b);
}

/// The rows built from state lines: the script run with a state line after every simulated
/// millisecond and every direct tick, a row wherever the interval count moved on.
std::string rowsFromStateLines(const std::string& script)
{
    std::string expanded;
    std::vector<std::int64_t> times;  // the simulated time of each state line
    std::vector<bool> advanced;       // whether a millisecond passed just before it
    std::int64_t now = 0;
    std::istringstream in(script);
    for (std::string text; std::getline(in, text);) {
        const ScriptLine line = readScriptLine(text);
        if (line.kind == ScriptLine::Kind::advance) {
            for (std::int64_t i = 0; i < line.count; ++i) {
                expanded += "advance 1\nstate\n";
                times.push_back(++now);
                advanced.push_back(true);
            }
        } else if (line.kind == ScriptLine::Kind::tickSystem) {
            for (std::int64_t i = 0; i < line.count; ++i) {
                expanded += "tick system 1\nstate\n";
                times.push_back(now);
                advanced.push_back(false);
            }
        } else if (line.kind != ScriptLine::Kind::state && line.kind != ScriptLine::Kind::error) {
            expanded += text + "\nstate\n";
            times.push_back(now);
            advanced.push_back(false);
        }
    }
    std::istringstream states([&] {
        std::istringstream e(expanded);
        std::ostringstream out, err;
        ScriptRunner runner(out, err);
        runner.run(e);
        return out.str();
    }());
    std::string rows = intervalCsvHeader();
    std::string counted = "0";
    std::size_t i = 0;
    // Drive time: the milliseconds that passed while the state line before showed the timers on.
    std::int64_t drive = 0;
    bool running = false;
    for (std::string line; std::getline(states, line); ++i) {
        if (advanced.at(i) && running) ++drive;
        running = line.find("\"tmrSystem\":true") != std::string::npos && line.find("\"closed\":true") == std::string::npos;
        const std::string interval = raw(line, "intervalCount");
        if (interval == counted) continue;
        counted = interval;
        const std::size_t car = line.find("\"car\":{");
        rows += interval + ',' + std::to_string(times.at(i)) + ',' + std::to_string(drive) + ',' + raw(line, "left", car) + ',' + raw(line, "top", car) +
                ',' + raw(line, "currentCell") + ',' + raw(line, "leaderNode") + ',' + raw(line, "lastNearest") + ',' +
                captions(line, "lblBase") + ',' + captions(line, "lblInternal") + ',' + captions(line, "lblActive") + ',' +
                captions(line, "lblStandby") + '\n';
    }
    return rows;
}

}  // namespace

// For each example script the CSV equals the rows built from its state lines, and a bad line is
// reported as zelvora-script reports it, with its exit status.
TEST(IntervalCsv, EqualsTheStateLinesAtEveryInterval)
{
    for (const char* name : {"drive", "surface", "close", "errors"}) {
        const std::string base = std::string(ZELVORA_TEST_SCRIPTS) + "/" + name;
        const std::string script = readFile(base + ".script");
        ASSERT_FALSE(script.empty()) << name;
        std::istringstream in(script);
        std::ostringstream csv, err;
        const int status = writeIntervalCsv(in, csv, err);
        EXPECT_EQ(err.str(), readFile(base + ".err")) << name;
        EXPECT_EQ(status, err.str().empty() ? 0 : 1) << name;
        EXPECT_EQ(csv.str(), rowsFromStateLines(script)) << name;
    }
    const std::string drive = csvOf(readFile(std::string(ZELVORA_TEST_SCRIPTS) + "/drive.script"));
    EXPECT_EQ(std::count(drive.begin(), drive.end(), '\n'), 1 + 3650 / 150 + 4000 / 150)
        << "a row for each interval run: 3650 ms, a pause (which starts the interval anew), 4000 ms";
    EXPECT_EQ(csvOf("tick car 3\n"), intervalCsvHeader()) << "no interval, no row";
}

// Captions go into the CSV as they stand, quoted only where the CSV needs it.
TEST(IntervalCsv, QuotesOnlyWhatNeedsIt)
{
    const struct {
        const char* caption;
        const char* field;
    } cases[] = {
        {"81", "81"}, {"1,5", "\"1,5\""}, {"say \"9\"", "\"say \"\"9\"\"\""}, {"a\nb", "\"a\nb\""}, {"", ""}, {"ü", "ü"},
    };
    for (const auto& c : cases) {
        testing::Started s;
        s.form.lblStandby[1].caption = c.caption;
        const std::string row = intervalCsvRow(s.form, 0, 0);
        EXPECT_EQ(row.substr(row.size() - std::string(c.field).size() - 1), std::string(c.field) + "\n") << c.caption;
    }
}

// What the window or the page saves equals zelvora-script's CSV of the same drive: a live drive
// that went back and on, and a replay.
TEST(IntervalCsv, ALiveSessionSavesTheCsvOfItsDrive)
{
    testing::RecordingHost host;
    LiveSession live(host);
    std::ostringstream file;
    Recorder recorder(file);
    recorder.onRewrite([&](const std::string& script) {
        file.str(script);
        file.seekp(0, std::ios::end);
        return true;
    });
    live.record(&recorder);
    std::int64_t t = 1000;
    live.show(t, {layout::designInnerWidth, layout::designInnerHeight});
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) live.frame(t += 16);
    };
    live.key(t, keys::space);
    play(200);
    live.key(t, keys::right);
    play(300);
    live.seek(t, 4000);
    live.key(t, keys::left);
    play(100);
    live.stepForward(t);
    live.playPause(t);
    play(100);
    const std::string csv = live.intervalCsv(false);
    live.end(t);
    EXPECT_EQ(csv, csvOf(file.str()));
    EXPECT_GT(std::count(csv.begin(), csv.end(), '\n'), 30);

    const std::string script = readFile(std::string(ZELVORA_TEST_SCRIPTS) + "/drive.script");
    std::istringstream in(script);
    std::string error;
    LiveSession replaying(host);
    replaying.replay(Replay::read(in, error), {});
    replaying.show(0, {28800, 16000});
    EXPECT_EQ(replaying.intervalCsv(false), csvOf("resize 28800\n" + script)) << "the whole recording, before it has played";
}

// The CSV for a spreadsheet in the language shown, read back as one reads it in that language: the
// byte-order mark, the header in the language, its separator and decimal sign (German semicolons
// and decimal commas, English commas and decimal points). Every field is the machine form's value,
// numbers equal to the last bit; the drive time leaves the pauses out.
TEST(IntervalCsv, ASpreadsheetReadsColumnsOfNumbersInItsLanguage)
{
    const std::string script = "key 32\nkey 39\nadvance 1000\nkey 37\nkey 32\nadvance 5000\nkey 32\nadvance 1000\n";
    const struct {
        Language language;
        const char* header;
        char separator, decimal, notDecimal;
    } cases[] = {
        {Language::de, "Intervall;Simulierte Zeit (ms);Fahrzeit (ms);", ';', ',', '.'},
        {Language::en, "Interval,Simulated time (ms),Drive time (ms),", ',', '.', ';'},
    };
    const auto split = [](const std::string& line, char by) {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream in(line);
        while (std::getline(in, field, by)) fields.push_back(field);
        return fields;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(languageCode(c.language)));
        setLanguage(c.language);
        std::istringstream in1(script), in2(script);
        std::ostringstream machine, shown, err;
        ASSERT_EQ(writeIntervalCsv(in1, machine, err), 0);
        ASSERT_EQ(writeIntervalCsv(in2, shown, err, CsvForm::spreadsheet), 0);
        setLanguage(Language::de);
        std::istringstream m(machine.str()), g(shown.str());
        std::string mLine, gLine;
        std::getline(m, mLine);
        std::getline(g, gLine);
        EXPECT_EQ(mLine.rfind("interval,simulated_ms,drive_ms,", 0), 0u) << "the machine form's header is the machine's";
        ASSERT_EQ(gLine.rfind(std::string("\xEF\xBB\xBF") + c.header, 0), 0u) << gLine;
        EXPECT_EQ(split(gLine, c.separator).size(), split(mLine, ',').size()) << "the header holds no separator of its own";
        EXPECT_EQ(gLine.find('"'), std::string::npos) << gLine;
        int rows = 0;
        bool decimals = false;
        std::int64_t lastDrive = 0, lastSim = 0;
        while (std::getline(m, mLine) && std::getline(g, gLine)) {
            ++rows;
            const auto mf = split(mLine, ','), gf = split(gLine, c.separator);
            ASSERT_EQ(mf.size(), gf.size()) << gLine;
            for (std::size_t i = 0; i < mf.size(); ++i) {
                std::string read = gf[i];
                EXPECT_EQ(read.find(c.notDecimal), std::string::npos) << "no other decimal sign: " << gLine;
                for (char& ch : read)
                    if (ch == c.decimal) {
                        ch = '.';
                        decimals = true;
                    }
                EXPECT_EQ(std::strtod(read.c_str(), nullptr), std::strtod(mf[i].c_str(), nullptr)) << i << ": " << gLine;
            }
            lastSim = std::stoll(mf[1]);
            lastDrive = std::stoll(mf[2]);
        }
        EXPECT_FALSE(std::getline(g, gLine)) << "as many rows as the machine form";
        EXPECT_TRUE(decimals) << "the drive turns, so the car's position has decimals";
        EXPECT_EQ(rows, 1000 / 150 + 1000 / 150);
        EXPECT_EQ(lastSim - lastDrive, 5000) << "the pause of 5 s is simulated time, not drive time";
    }
}

// A host saves the spreadsheet form in the language it shows; the machine form is the same bytes
// in either.
TEST(IntervalCsv, ALiveSessionSavesItsCsvInTheLanguageShown)
{
    std::string shown[2], machine[2];
    for (const Language l : {Language::de, Language::en}) {
        setLanguage(l);
        testing::RecordingHost host;
        LiveSession live(host);
        std::int64_t t = 1000;
        live.show(t, {layout::designInnerWidth, layout::designInnerHeight});
        live.key(t, keys::space);
        live.key(t, keys::right);
        for (int i = 0; i < 200; ++i) live.frame(t += 16);
        shown[int(l)] = live.intervalCsv();
        machine[int(l)] = live.intervalCsv(false);
    }
    setLanguage(Language::de);
    EXPECT_EQ(machine[0], machine[1]);
    EXPECT_NE(shown[0].find("Intervall;"), std::string::npos) << shown[0].substr(0, 80);
    EXPECT_NE(shown[1].find("Interval,Simulated time (ms),"), std::string::npos) << shown[1].substr(0, 80);
    EXPECT_EQ(shown[1].substr(shown[1].find('\n')), machine[1].substr(machine[1].find('\n')))
        << "in English the rows are the machine form's";
}

}  // namespace zelvora
