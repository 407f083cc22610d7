// SPDX-License-Identifier: MIT
// Going back in the window once the drive's far past is forgotten (the marks kept for going back
// passed their budget): a jump to the earliest moment left and back to the end shows the map as
// it was, its far past included, though no mark of it is kept any more.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <gtest/gtest.h>

#include "core/key_codes.h"
#include "tests/window_drive.h"
#include "ui/main_window.h"

namespace zelvora {
namespace {

TEST(TimeWindow, AFarJumpBackAndForthKeepsTheMapOfTheForgottenPast)
{
    MainWindow window;
    window.resize(1280, 720);
    window.show();
    QApplication::processEvents();
    LiveSession& live = window.live();
    // A few hundred marks' worth: the far past is forgotten again and again as the car runs.
    live.setGoingBackBudget(8 * 1024);
    driveInWindow(window, 12000, 1500);
    window.frame();
    QApplication::processEvents();
    ASSERT_NE(live.notice().find("Zurück geht es nun bis"), std::string::npos) << "the far past was forgotten";
    const QImage atEnd = window.grab().toImage();

    // A far jump runs in slices, a frame each: on until it is there.
    const auto settle = [&] {
        do {
            window.frame();
            QApplication::processEvents();
        } while (live.jumping());
    };
    live.toStart(window.realNow());
    settle();
    ASSERT_GT(live.position(), 0) << "going back stops at the horizon";
    live.toEnd(window.realNow());
    settle();
    EXPECT_TRUE(window.grab().toImage() == atEnd) << "the map at the end as it was before the jumps";
}

}  // namespace
}  // namespace zelvora
