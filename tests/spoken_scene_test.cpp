// SPDX-License-Identifier: MIT
#include <algorithm>
#include <gtest/gtest.h>

#include "core/key_codes.h"
#include "tests/fixture.h"
#include "live/spoken_scene.h"

namespace zelvora {

// Every label is spoken once: the title first, each row caption followed by its figure, the nine
// figures named by approach and row, and nothing named by a bare number.
TEST(SpokenScene, LabelsInReadingOrderWithNamedFigures)
{
    testing::Started w;
    const std::vector<SpokenLabel> spoken = spokenLabels(w.form);
    ASSERT_EQ(spoken.size(), w.form.labels().size());
    std::vector<std::string> names;
    for (const SpokenLabel& s : spoken) names.push_back(s.name);
    const std::vector<std::string> expected = {
        "Demo",
        "Zentraler Ansatz (extrem)",
        "Nachrichten",
        "Multi-Hop an Basis:", "Zentraler Ansatz (extrem), Multi-Hop an Basis:",
        "Intern an Nachbarn:", "Zentraler Ansatz (extrem), Intern an Nachbarn:",
        "Zustandsenergie",
        "Aktive Knoten:", "Zentraler Ansatz (extrem), Aktive Knoten:",
        "Knoten in Standby:", "Zentraler Ansatz (extrem), Knoten in Standby:",
        "Verteilter Ansatz (VE-VIR)",
        "Nachrichten",
        "Multi-Hop an Basis:", "Verteilter Ansatz (VE-VIR), Multi-Hop an Basis:",
        "Intern an Nachbarn:", "Verteilter Ansatz (VE-VIR), Intern an Nachbarn:",
        "Zustandsenergie",
        "Aktive Knoten:", "Verteilter Ansatz (VE-VIR), Aktive Knoten:",
        "Knoten in Standby:", "Verteilter Ansatz (VE-VIR), Knoten in Standby:",
        "+ Berechnung auf Knoten",
        "Anzahl Messungen:", "Anzahl Messungen:",
    };
    EXPECT_EQ(names, expected);
    EXPECT_EQ(std::count_if(spoken.begin(), spoken.end(), [](const SpokenLabel& s) { return s.isFigure; }), 9);
    EXPECT_EQ(spoken.back().label, &w.form.lblIntervals);
    EXPECT_TRUE(spoken.back().isFigure);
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

}  // namespace zelvora
