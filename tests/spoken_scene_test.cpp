// SPDX-License-Identifier: MIT
#include <algorithm>
#include <gtest/gtest.h>

#include "live/spoken_pace.h"
#include "live/spoken_scene.h"
#include "live/spoken_sentences.h"
#include "tests/fixture.h"
#include "words/words.h"

namespace zelvora {

namespace {
std::size_t characters(const std::string& utf8)
{
    return std::size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
std::string trimmed(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
}  // namespace

// Every item is whole in itself, in the order the eye reads: the title, the field with its map,
// then the panel row by row, each figure with its approach, its row and its number; no row
// caption is read a second time on its own.
TEST(SpokenScene, ItemsInReadingOrderEachWhole)
{
    testing::Started w;
    w.form.lblBase[0].caption = "6318";
    const std::vector<SpokenItem> items = spokenItems(w.form);
    std::vector<std::string> names;
    for (const SpokenItem& i : items) names.push_back(i.name);
    const std::vector<std::string> expected = {
        "Demo",
        "Feld: Auto im Feld, noch nicht gemessen",
        "Zentraler Ansatz (extrem)",
        "Nachrichten",
        "Zentraler Ansatz (extrem), Multi-Hop an Basis: 6318",
        "Zentraler Ansatz (extrem), Intern an Nachbarn: 0",
        "Zustandsenergie",
        "Zentraler Ansatz (extrem), Aktive Knoten: 0",
        "Zentraler Ansatz (extrem), Knoten in Standby: 0",
        "Verteilter Ansatz (VE-VIR)",
        "Nachrichten",
        "Verteilter Ansatz (VE-VIR), Multi-Hop an Basis: 0",
        "Verteilter Ansatz (VE-VIR), Intern an Nachbarn: 0",
        "Zustandsenergie",
        "Verteilter Ansatz (VE-VIR), Aktive Knoten: 0",
        "Verteilter Ansatz (VE-VIR), Knoten in Standby: 0",
        "+ Berechnung auf Knoten",
        "Anzahl Messungen: 0",
    };
    EXPECT_EQ(names, expected);
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const SpokenItem& i) { return i.role == SpokenItem::Role::figure; }), 9);
    EXPECT_EQ(items[4].value, 6318);
    // A figure's object covers its row, from the caption to the number.
    EXPECT_EQ(items[4].rect.left, w.form.Label3[0].rect.left);
    EXPECT_EQ(items[4].rect.right(), w.form.lblBase[0].rect.right());
    // The field: where the car is as its description and in its name, both and the map as its text.
    const SpokenItem& field = items[1];
    EXPECT_EQ(field.role, SpokenItem::Role::field);
    EXPECT_EQ(field.description, "Auto im Feld, noch nicht gemessen");
    EXPECT_EQ(trimmed(field.text), "Feld: Auto im Feld, noch nicht gemessen. " + mapSentence());
    EXPECT_EQ(field.rect.top, w.form.field.rect.top);
}

// A text keeps its length however its number grows, so a review begun at 6 reads 6318 whole; what
// shows is the name, and the padding never cuts it.
TEST(SpokenScene, TextsKeepTheirLengthAsFiguresGrow)
{
    testing::Started w;
    const std::vector<SpokenItem> small = spokenItems(w.form);
    for (Label* figure : {&w.form.lblBase[0], &w.form.lblIntervals}) figure->caption = "2147483647";
    w.form.setCarLeft(-2000);  // the longest description: off the field
    w.form.currentCell = 8;
    w.form.leaderNode = 80;
    w.form.lastNearest = 80;
    const std::vector<SpokenItem> large = spokenItems(w.form);
    ASSERT_EQ(small.size(), large.size());
    for (std::size_t i = 0; i < small.size(); ++i) {
        if (small[i].role == SpokenItem::Role::text) continue;
        EXPECT_EQ(characters(small[i].text), characters(large[i].text)) << large[i].name;
        EXPECT_EQ(trimmed(large[i].text).rfind(large[i].name, 0), 0u)
            << large[i].text;
    }
    EXPECT_EQ(trimmed(large[4].text), "Zentraler Ansatz (extrem), Multi-Hop an Basis: 2147483647");
    EXPECT_NE(large[1].text.find("zuletzt in Zelle 9, Leiterknoten 81, nächster Knoten 81. Übersichtskarte"), std::string::npos);
}

// The field in words, cells and nodes counted from 1: before the first measurement, in a cell
// with its leader and nearest node, and off the field with where it was last.
TEST(SpokenScene, FieldDescription)
{
    testing::Started w;
    EXPECT_EQ(fieldDescription(w.form), "Auto im Feld, noch nicht gemessen");

    // Centred on node index 40, the centre node of the middle cell (index 4): the election
    // takes it as leader and the search as nearest.
    const Shape& node = w.form.s[40];
    w.centreCarAt(node.rect.left + node.rect.width / 2, node.rect.top + node.rect.height / 2);
    w.form.tmrSystem_Timer();
    ASSERT_EQ(w.form.currentCell, 4);
    ASSERT_EQ(w.form.leaderNode, 40);
    EXPECT_EQ(fieldDescription(w.form), "Auto in Zelle 5, Leiterknoten 41, nächster Knoten 41");

    w.form.setCarLeft(-2000);
    EXPECT_EQ(fieldDescription(w.form).rfind("Auto außerhalb des Feldes, zuletzt in Zelle 5, Leiterknoten 41", 0), 0u);
    testing::Started fresh;
    fresh.form.setCarTop(20000);
    EXPECT_EQ(fieldDescription(fresh.form), "Auto außerhalb des Feldes");
}

// While the model runs, the items are taken from the model and told at most once a second, and
// what changed meanwhile is told when that second is over; paused, at once.
TEST(SpokenScene, ToldAtMostOnceASecondWhileRunning)
{
    testing::Started w;
    SpokenScene scene;
    EXPECT_TRUE(scene.follow(w.form, true, 0).empty());  // the first look tells nothing
    w.form.lblIntervals.caption = "1";
    EXPECT_TRUE(scene.follow(w.form, true, 150).empty());
    ASSERT_TRUE(scene.due());
    EXPECT_EQ(*scene.due(), 1000);
    EXPECT_EQ(scene.items()[17].name, "Anzahl Messungen: 0");  // what was told, not the model's now
    w.form.lblIntervals.caption = "2";
    EXPECT_EQ(scene.follow(w.form, true, 1000), std::vector<std::size_t>{17});
    EXPECT_EQ(scene.items()[17].name, "Anzahl Messungen: 2");
    EXPECT_EQ(scene.before()[17].name, "Anzahl Messungen: 0");
    EXPECT_FALSE(scene.due());
    w.form.lblIntervals.caption = "3";
    EXPECT_EQ(scene.follow(w.form, false, 1200), std::vector<std::size_t>{17});  // paused: at once
    EXPECT_TRUE(scene.follow(w.form, false, 1250).empty());
}

TEST(SpokenSentences, Wording)
{
    EXPECT_EQ(summarySentence(42000, 4536, 56), "Nach 0:42,0: zentral 4536 Nachrichten an die Basis, verteilt 56, 81-mal so viele");
    EXPECT_EQ(summarySentence(0, 0, 0), "Nach 0:00,0: zentral 0 Nachrichten an die Basis, verteilt 0");
    EXPECT_EQ(summarySentence(65350, 81, 2), "Nach 1:05,3: zentral 81 Nachrichten an die Basis, verteilt 2, 41-mal so viele");
    EXPECT_EQ(cellSentence(4, 36), "Zelle 5, Leiterknoten 37");
    EXPECT_EQ(pausedSentence(3150), "Angehalten bei 0:03,1");
    EXPECT_EQ(spokenTime(600000), "10:00,0");
}

namespace {
SpokenMoment driving(int cell, std::int64_t simulatedMs)
{
    SpokenMoment m;
    m.playing = true;
    m.cell = cell;
    m.leader = cell * 9;
    m.positionMs = simulatedMs;
    m.centralBase = simulatedMs / 150 * 81;
    m.distributedBase = simulatedMs / 150;
    return m;
}
}  // namespace

// What is said and when, over a drive: each kind of event at once when the last utterance can
// have been said, else together with what else waits then; the summary every 15 s while driving
// and at once when asked; nothing while paused or after the end.
TEST(SpokenPace, SaysEachChangeAtItsPace)
{
    SpokenPace pace;
    struct Step {
        std::int64_t realMs;
        SpokenMoment moment;
        bool ask;
        std::string said;  ///< empty: nothing
    };
    SpokenMoment off = driving(1, 6000);
    off.onField = false;
    SpokenMoment paused = driving(1, 17000);
    paused.playing = false;
    SpokenMoment ended = paused;
    ended.replayEnded = true;
    SpokenMoment closed;
    closed.closed = true;
    const std::string summary = "Nach 0:16,4: zentral 8829 Nachrichten an die Basis, verteilt 109, 81-mal so viele";
    const std::vector<Step> steps = {
        {0, SpokenMoment{}, false, ""},  // the start is read with the window
        {100, driving(-1, 0), false, ""},
        {1000, driving(0, 900), false, "Zelle 1, Leiterknoten 1"},  // 23 characters: 2.99 s
        {1500, driving(1, 1400), false, ""},
        {3989, driving(1, 3900), false, ""},
        {3990, driving(1, 3900), false, "Zelle 2, Leiterknoten 10"},
        {6000, off, false, ""},
        {7110, off, false, "Auto hat das Feld verlassen"},
        {7200, driving(1, 7100), false, ""},  // back in the cell it left: told again
        {10619, driving(1, 10600), false, ""},
        {10620, driving(1, 10600), false, "Auto wieder im Feld. Zelle 2, Leiterknoten 10"},
        {15200, driving(1, 15100), false, ""},  // the summary is due, and waits
        {16470, driving(1, 16400), false, summary},
        {17000, driving(1, 16900), true, "Nach 0:16,9: zentral 9072 Nachrichten an die Basis, verteilt 112, 81-mal so viele"},
        {17100, paused, false, ""},  // the summary takes its 81 characters' time
        {27529, paused, false, ""},
        {27530, paused, false, "Angehalten bei 0:17,0"},
        {30000, paused, false, ""},  // paused: no summary comes round
        {30300, ended, false, "Aufzeichnung zu Ende"},
        {30400, driving(4, 17100), false, ""},  // on again: a new cell waits
        {30500, closed, false, ""},              // and the end of the demo drops it
        {40000, closed, false, ""},
    };
    for (const Step& s : steps) {
        pace.observe(s.moment, s.realMs);
        if (s.ask) pace.askSummary();
        const std::optional<std::string> said = pace.take(s.realMs);
        EXPECT_EQ(said.value_or(""), s.said) << "at " << s.realMs;
    }
    EXPECT_EQ(SpokenPace::holdAfter(summary), 81 * SpokenPace::msPerCharacter);
    EXPECT_FALSE(pace.due());  // nothing waits: the window need not wake
}

// A change of language is said at once, whatever else keeps its distance, named in the new
// language; what waited is said with it in the new language too; after the end it is still said.
TEST(SpokenPace, ALanguageChangeIsSaidAtOnceInTheNewLanguage)
{
    SpokenPace pace;
    pace.observe(SpokenMoment{}, 0);
    pace.observe(driving(0, 900), 1000);
    ASSERT_EQ(pace.take(1000).value_or(""), "Zelle 1, Leiterknoten 1");
    pace.observe(driving(1, 1400), 1500);
    EXPECT_FALSE(pace.take(1500)) << "the next cell waits for the first to have been said";
    setLanguage(Language::en);
    pace.announce(languageSentence());
    EXPECT_EQ(pace.due(), 0);
    EXPECT_EQ(pace.take(1600).value_or(""), "Language: English. Cell 2, leader node 10");
    setLanguage(Language::de);
    SpokenMoment closed;
    closed.closed = true;
    pace.observe(closed, 5000);
    pace.announce(languageSentence());
    EXPECT_EQ(pace.take(5000).value_or(""), "Sprache: Deutsch");
    EXPECT_FALSE(pace.due());
}

// A car crossing cells in quick turns, for a minute: each utterance only once the last can have
// been said, the newest cell told, and the summary every 15 s.
TEST(SpokenPace, NeverFloods)
{
    SpokenPace pace;
    std::vector<std::pair<std::int64_t, std::string>> said;
    int summaries = 0;
    pace.observe(driving(-1, 0), 0);
    for (std::int64_t t = 150; t <= 60000; t += 150) {
        pace.observe(driving(int(t / 450 % 9), t), t);
        if (auto now = pace.take(t)) {
            said.emplace_back(t, *now);
            summaries += now->find("Nach ") != std::string::npos;
        }
        if (pace.due() && !said.empty()) {
            EXPECT_GE(*pace.due(), said.back().first + SpokenPace::holdAfter(said.back().second));
        }
    }
    for (std::size_t i = 1; i < said.size(); ++i)
        EXPECT_GE(said[i].first - said[i - 1].first, SpokenPace::holdAfter(said[i - 1].second)) << said[i - 1].second;
    EXPECT_GE(said.size(), 8u);
    EXPECT_GE(summaries, 3);
    EXPECT_LE(summaries, 4);
}

}  // namespace zelvora
