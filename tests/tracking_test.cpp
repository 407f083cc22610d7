// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/key_codes.h"
#include "tests/fixture.h"

namespace zelvora {

using testing::line;

namespace {
struct Figures {
    std::string base0, base1, internal0, internal1, active0, active1, standby0, standby1, intervals;
    friend bool operator==(const Figures&, const Figures&) = default;
};
Figures figures(const FrmMain& f)
{
    return {f.lblBase[0].caption,   f.lblBase[1].caption,   f.lblInternal[0].caption,
            f.lblInternal[1].caption, f.lblActive[0].caption, f.lblActive[1].caption,
            f.lblStandby[0].caption, f.lblStandby[1].caption, f.lblIntervals.caption};
}
std::string str(long v) { return std::to_string(v); }
}  // namespace

// From the start position the first interval enters cell 0, elects node 1, and node 1 is also the
// nearest: it stays navy, nothing turns yellow, node 0 is whitened, and the first segment starts at
// node 0's map point.
TEST(IntervalTick, FirstIntervalFromTheStart)
{
    testing::Started w;
    w.form.tmrSystem_Timer();
    const FrmMain& f = w.form;
    EXPECT_EQ(f.intervalCount, 1);
    EXPECT_EQ(f.currentCell, 0);
    EXPECT_EQ(f.leaderNode, 1);
    EXPECT_EQ(f.lastNearest, 1);
    EXPECT_EQ(f.cell[0].backColor, colour::lightGrey);
    for (int i = 1; i < cellCount; ++i) EXPECT_EQ(f.cell[i].backColor, colour::windowBackground);
    for (int k = 0; k < nodeCount; ++k) EXPECT_EQ(f.s[k].fillColor, k == 1 ? colour::navy : colour::white) << k;
    ASSERT_EQ(w.host.marks.size(), 1u);
    EXPECT_EQ(w.host.marks[0], line(182.5f, 202.5f, 422.5f, 162.5f, colour::navy));
    EXPECT_EQ(figures(f), (Figures{"81", "1", "0", "9", "81", "9", "0", "18", "1"}));

    // The second interval changes nothing, counts 8, and draws a zero-length segment at node 1.
    w.form.tmrSystem_Timer();
    EXPECT_EQ(w.host.marks.back(), line(422.5f, 162.5f, 422.5f, 162.5f, colour::navy));
    EXPECT_EQ(figures(f), (Figures{"162", "2", "0", "17", "162", "18", "0", "36", "2"}));
}

// A centre in an overlap band is held by two cells: the lower one becomes current first, then the
// higher one, in every such interval, and each such interval counts 9 internal messages, not more.
TEST(IntervalTick, OverlapBands)
{
    const struct { float x, y; int before; int after; int whitened; } cases[] = {
        {3367, 1000, 1, 1, 0},   // band of cells 0 and 1, cell 1 current: 0 then 1 again
        {3367, 1000, 0, 1, 0},   // cell 0 current: only cell 1 changes
        {3367, 3247, 4, 4, 3},   // the corner of 0, 1, 3, 4
        {3360, 1000, 1, 0, 1},   // exactly on cell 1's left edge: cell 0 only
    };
    for (const auto& c : cases) {
        testing::Started w;
        const auto before = w.form.cell[c.before].rect;
        w.centreCarAt(float(before.left + before.width / 2), float(before.top + before.height / 2));
        w.form.tmrSystem_Timer();
        ASSERT_EQ(w.form.currentCell, c.before);
        const std::string internal = w.form.lblInternal[1].caption;

        w.centreCarAt(c.x, c.y);
        w.form.tmrSystem_Timer();
        EXPECT_EQ(w.form.currentCell, c.after) << c.x << "," << c.y;
        EXPECT_EQ(w.form.cell[c.after].backColor, colour::lightGrey);
        EXPECT_EQ(w.form.cell[c.whitened].backColor, c.whitened == c.after ? colour::lightGrey : colour::white);
        EXPECT_EQ(w.form.leaderNode / nodesPerCell, c.after);
        EXPECT_EQ(w.form.s[w.form.leaderNode].fillColor, colour::navy);
        const bool changed = !(c.before == c.after && c.x == 3360);
        EXPECT_EQ(w.form.lblInternal[1].caption, str(std::stol(internal) + (changed ? 9 : 8)));
    }
}

// Off the field the highlight and the leader stay where they were.
TEST(IntervalTick, CarOutsideEveryCellKeepsHighlightAndLeader)
{
    testing::Started w;
    w.form.tmrSystem_Timer();
    w.centreCarAt(12000, 5000);
    w.form.tmrSystem_Timer();
    EXPECT_EQ(w.form.currentCell, 0);
    EXPECT_EQ(w.form.leaderNode, 1);
    EXPECT_EQ(w.form.cell[0].backColor, colour::lightGrey);
    EXPECT_EQ(w.form.lblInternal[1].caption, "17");
}

// Of two nodes at the same distance the lower index wins, in the election and in the search.
TEST(IntervalTick, TiesGoToTheLowerIndex)
{
    testing::Started w;
    // Nodes 2 and 3 of cell 0 at 300 twips either side of the car's centre (1342, 998).
    w.form.s[3].rect.left = 1642 - 187.5f;
    w.form.s[3].rect.top = 998 - 127.5f;
    w.form.s[2].rect.left = 1042 - 187.5f;
    w.form.s[2].rect.top = 998 - 127.5f;
    w.form.tmrSystem_Timer();
    EXPECT_EQ(w.form.leaderNode, 2);
    EXPECT_EQ(w.form.lastNearest, 2);

    // Across cells too: node 10 of cell 1 moved to the same distance as node 2 stays behind it.
    testing::Started v;
    v.form.s[10].rect = v.form.s[1].rect;
    v.form.s[10].rect.left = 1342 + (1342 - (1080 + 187.5f)) - 187.5f;
    v.form.tmrSystem_Timer();
    EXPECT_EQ(v.form.lastNearest, 1);
}

// Yellow follows the nearest node, but never over the leader; recolouring only on a change.
TEST(IntervalTick, RecolouringRules)
{
    testing::Started w;
    FrmMain& f = w.form;
    w.centreCarAt(3000, 1807);  // nearest of all: node 3 of cell 0, also its leader
    f.tmrSystem_Timer();
    EXPECT_EQ(f.leaderNode, 3);
    EXPECT_EQ(f.s[3].fillColor, colour::navy);

    // Into cell 1, still nearest to node 3: node 3 loses the leader's navy and stays white, because
    // the nearest node did not change.
    w.centreCarAt(3380, 1807);
    f.tmrSystem_Timer();
    EXPECT_EQ(f.currentCell, 1);
    EXPECT_EQ(f.lastNearest, 3);
    EXPECT_EQ(f.s[3].fillColor, colour::white);
    EXPECT_EQ(f.s[f.leaderNode].fillColor, colour::navy);

    // Moving on into cell 1 the nearest node changes to the leader: no yellow anywhere.
    w.centreCarAt(3788, 1208);
    f.tmrSystem_Timer();
    EXPECT_EQ(f.lastNearest, 13);
    EXPECT_EQ(f.leaderNode, 13);
    for (int k = 0; k < nodeCount; ++k) EXPECT_NE(f.s[k].fillColor, colour::yellow) << k;

    // Off the leader to node 10: the leader stays navy, node 10 turns yellow.
    w.centreCarAt(4508, 728);
    f.tmrSystem_Timer();
    EXPECT_EQ(f.lastNearest, 10);
    EXPECT_EQ(f.s[10].fillColor, colour::yellow);
    EXPECT_EQ(f.s[13].fillColor, colour::navy);

    // And on to node 14: node 10 goes back to white.
    w.centreCarAt(4748, 1568);
    f.tmrSystem_Timer();
    EXPECT_EQ(f.s[10].fillColor, colour::white);
    EXPECT_EQ(f.s[14].fillColor, colour::yellow);
}

// A jump of the car (the reset, also while paused) gives one long segment in the next interval.
TEST(IntervalTick, ResetJumpDrawsOneLongSegment)
{
    testing::Started w;
    w.centreCarAt(5000, 5000);
    w.form.tmrSystem_Timer();
    const int before = w.form.lastNearest;
    w.form.Form_MouseDown(buttons::right, 0, 16000, 11000);
    w.form.tmrSystem_Timer();
    EXPECT_EQ(w.form.lastNearest, 0);
    const Mark& m = w.host.marks.back();
    EXPECT_EQ(m, line(float((double(w.form.s[before].rect.left) + 187.5) / 3),
                      float((double(w.form.s[before].rect.top) + 127.5) / 3), 182.5f, 202.5f, colour::navy));
}

// The searches start from infinity: a narrow window or a car far off the field still finds the
// node that is nearest.
TEST(IntervalTick, SearchesAlwaysFindANode)
{
    testing::Started narrow;
    narrow.form.setInnerSize(100, 100);
    narrow.form.tmrSystem_Timer();
    EXPECT_EQ(narrow.form.leaderNode, 1);
    EXPECT_EQ(narrow.form.s[1].fillColor, colour::navy);
    EXPECT_EQ(narrow.form.s[0].fillColor, colour::white);

    testing::Started far;
    far.centreCarAt(40000, 7207);  // 30000 twips right of node 73, the rightmost
    far.form.tmrSystem_Timer();
    EXPECT_EQ(far.form.lastNearest, 73);
    EXPECT_EQ(far.form.s[73].fillColor, colour::yellow);
    EXPECT_EQ(far.form.currentCell, -1);
}

// The centre is a 32-bit integer: beyond x 32767 the tracking does not fall back to the left
// column. Only past the 32-bit limits does the centre keep 0.
TEST(IntervalTick, CarCentreBeyondSixteenBits)
{
    testing::Started w;
    w.centreCarAt(40000, 1000);
    w.form.tmrSystem_Timer();
    EXPECT_EQ(w.form.currentCell, -1);
    EXPECT_EQ(w.form.lastNearest, 23);

    testing::Started beyond;
    beyond.centreCarAt(3e9f, 5000);
    beyond.form.tmrSystem_Timer();
    EXPECT_EQ(beyond.form.currentCell, -1);  // x kept 0 for this tick: on cell 3's left edge
    EXPECT_EQ(beyond.form.lastNearest, 30);  // the node nearest to (0, 5000)
}

// At the largest count the increment is skipped; the rest of the tick still runs.
TEST(IntervalTick, CountStaysAtItsLimit)
{
    testing::Started w;
    w.form.intervalCount = 2147483647;
    w.form.tmrSystem_Timer();
    EXPECT_EQ(w.form.intervalCount, 2147483647);
    EXPECT_EQ(w.form.lblIntervals.caption, "2147483647");
    EXPECT_EQ(w.form.lblBase[0].caption, "81");
}

// A caption that is not a number is left as it was; the other labels still count.
TEST(Accounting, CaptionThatIsNotANumberStays)
{
    testing::Started w;
    w.form.lblBase[0].caption = "abc";
    w.form.tmrSystem_Timer();
    EXPECT_EQ(w.form.lblBase[0].caption, "abc");
    EXPECT_EQ(w.form.lblBase[1].caption, "1");
    EXPECT_EQ(w.form.lblIntervals.caption, "1");
}

// After n intervals with c changes of cell: 81n, n, 0, 8n + c, 81n, 9n, 0, 18n, and n. Driving
// right along the top row enters cells 0, 1 and 2 once each, then leaves the field.
TEST(Accounting, TotalsAfterManyIntervals)
{
    testing::Started w;
    const long n = 200;
    for (long i = 0; i < n; ++i) {
        for (int t = 0; t < 15; ++t) w.form.tmrCar_Timer();
        w.form.tmrSystem_Timer();
    }
    const long c = 3;
    EXPECT_EQ(figures(w.form), (Figures{str(81 * n), str(n), "0", str(8 * n + c), str(81 * n), str(9 * n), "0",
                                        str(18 * n), str(n)}));
}

}  // namespace zelvora
