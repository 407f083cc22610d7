// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "core/key_codes.h"
#include "tests/fixture.h"

namespace zelvora {

using testing::point;

// The car moves in single precision; the trail point is the new centre at a third, rounded once.
TEST(VehicleTick, FirstTickMovesSevenTwipsRightAndMarksTheCentre)
{
    testing::Started w;
    w.form.tmrCar_Timer();
    EXPECT_EQ(w.form.car.rect.left, 727.0f);
    EXPECT_EQ(w.form.car.rect.top, 720.0f);
    ASSERT_EQ(w.host.marks.size(), 1u);
    EXPECT_EQ(w.host.marks[0], point(float((1245.0 / 2 + 727) / 3), 332.5f, colour::grey));
    EXPECT_EQ(w.host.marks[0].x1, 449.833343505859375f);
}

// Headings are converted with 3.14, so the main axes are a little off; the position is a float.
TEST(VehicleTick, StepsAlongHeadingAndDirection)
{
    const struct { std::vector<std::int16_t> keys; float left, top; } cases[] = {
        {{}, 727, 720},
        {{keys::down}, 713, 720},
        {{keys::left, keys::left, keys::left}, 720.0055541992188f, 713},   // heading 90
        {{keys::left, keys::left, keys::left, keys::down}, 719.9944458007812f, 727},
        {{keys::left, keys::left, keys::left, keys::left, keys::left, keys::left}, 713.00000f, 719.988830566f},  // 180
    };
    for (const auto& c : cases) {
        testing::Started w;
        for (auto k : c.keys) w.form.Form_KeyDown(k, 0);
        w.form.tmrCar_Timer();
        EXPECT_EQ(w.form.car.rect.left, c.left) << c.keys.size();
        EXPECT_EQ(w.form.car.rect.top, c.top) << c.keys.size();
    }
}

// There is no bound: past the edge the car goes on, and its trail points fall off the map.
TEST(VehicleTick, CarLeavesTheFieldWithoutStopping)
{
    testing::Started w;
    w.form.car.rect.left = 10090;
    for (int i = 0; i < 1000; ++i) w.form.tmrCar_Timer();
    EXPECT_EQ(w.form.car.rect.left, 17090.0f);
    EXPECT_GT(w.host.marks.back().x1, w.form.Picture1.rect.width);
}

// An overflowing move is skipped alone: the other coordinate still moves and the point is drawn.
TEST(VehicleTick, OverflowSkipsOnlyThatMove)
{
    testing::Started w;
    w.form.car.rect.left = 3.4028234e38f;  // the largest float: a step right overflows
    w.form.Form_KeyDown(keys::left, 0);      // heading 30: moves right and up
    w.form.tmrCar_Timer();
    EXPECT_EQ(w.form.car.rect.left, 3.4028234e38f);
    EXPECT_LT(w.form.car.rect.top, 720.0f);
    ASSERT_EQ(w.host.marks.size(), 1u);
    EXPECT_EQ(w.host.marks[0].x1, float((1245.0 / 2 + double(3.4028234e38f)) / 3));
}

// Turning is 16-bit arithmetic with a remainder that keeps the dividend's sign.
TEST(Commands, TurningKeepsTheSignAndWrapsAtAFullTurn)
{
    testing::Started w;
    std::vector<int> lefts, rights;
    for (int i = 0; i < 12; ++i) {
        w.form.Form_KeyDown(keys::left, 0);
        lefts.push_back(w.form.carAngle);
    }
    for (int i = 0; i < 12; ++i) {
        w.form.Form_KeyDown(keys::right, 0);
        rights.push_back(w.form.carAngle);
    }
    EXPECT_EQ(lefts, (std::vector<int>{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 0}));
    EXPECT_EQ(rights, (std::vector<int>{-30, -60, -90, -120, -150, -180, -210, -240, -270, -300, -330, 0}));
}

// carRadians follows carAngle after every key, converted with 3.14.
TEST(Commands, RadiansAfterEveryKey)
{
    testing::Started w;
    w.form.Form_KeyDown(keys::right, 0);
    EXPECT_EQ(w.form.carRadians, (3.14 / 180) * -30.0);
    EXPECT_NEAR(w.form.carRadians, -0.523333, 1e-6);
    w.form.Form_KeyDown(keys::left, 0);
    EXPECT_EQ(w.form.carRadians, 0.0);
    for (int i = 0; i < 11; ++i) w.form.Form_KeyDown(keys::left, 0);
    EXPECT_EQ(w.form.carAngle, 330);
    EXPECT_NEAR(w.form.carRadians, 5.756667, 1e-6);
    w.form.carRadians = 1;  // any key, even one without a command, recomputes it
    w.form.Form_KeyDown(65, 4);
    EXPECT_EQ(w.form.carRadians, (3.14 / 180) * 330.0);
}

TEST(Commands, UpAndDownChooseTheDirection)
{
    testing::Started w;
    w.form.Form_KeyDown(keys::down, 1);  // a modifier does not matter
    EXPECT_EQ(w.form.carDirection, -1);
    w.form.Form_KeyDown(keys::up, 0);
    w.form.Form_KeyDown(keys::up, 0);
    EXPECT_EQ(w.form.carDirection, 1);
}

// Space reveals the cells and toggles both timers; nothing else is reset by pausing.
TEST(Commands, SpaceRunsAndPauses)
{
    testing::Started w;
    EXPECT_FALSE(w.form.cell[4].visible);
    w.form.Form_KeyDown(keys::space, 0);
    EXPECT_TRUE(w.form.tmrCar.enabled);
    EXPECT_TRUE(w.form.tmrSystem.enabled);
    for (const Shape& c : w.form.cell) EXPECT_TRUE(c.visible);
    w.form.Form_KeyDown(keys::space, 0);
    EXPECT_FALSE(w.form.tmrCar.enabled);
    EXPECT_FALSE(w.form.tmrSystem.enabled);
    for (const Shape& c : w.form.cell) EXPECT_TRUE(c.visible);
}

TEST(Commands, EscCloses)
{
    testing::Started w;
    w.form.Form_KeyDown(keys::space, 0);
    w.form.Form_KeyDown(keys::escape, 0);
    EXPECT_TRUE(w.form.closed);
}

// The right button puts the car back at (20, 20) and touches nothing else; a click only reveals.
TEST(Commands, MouseResetAndClick)
{
    testing::Started w;
    w.form.tmrCar_Timer();
    w.form.Form_MouseDown(buttons::left, 0, 16000, 11000);
    w.form.Form_MouseDown(buttons::middle, 0, 16000, 11000);
    EXPECT_EQ(w.form.car.rect.left, 727.0f);
    w.form.Form_MouseDown(buttons::right, 0, 16000, 11000);
    EXPECT_EQ(w.form.car.rect.left, 20.0f);
    EXPECT_EQ(w.form.car.rect.top, 20.0f);
    EXPECT_FALSE(w.form.cell[0].visible);
    w.form.Form_Click();
    for (const Shape& c : w.form.cell) EXPECT_TRUE(c.visible);
    EXPECT_FALSE(w.form.tmrCar.enabled);
}

// A vehicle tick damages nothing: the host repaints the car by comparing its box on the screen,
// and the trail point goes to the map. A right-button reset is no different.
TEST(Commands, MovingTheCarDamagesNothing)
{
    testing::Started w;
    w.form.tmrCar_Timer();
    w.form.Form_MouseDown(2, 0, 100, 100);
    EXPECT_TRUE(w.form.damage.empty());
    EXPECT_EQ(w.form.car.rect.left, 20);
}

}  // namespace zelvora
