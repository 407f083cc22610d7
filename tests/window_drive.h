// SPDX-License-Identifier: MIT
#pragma once

// A drive in a window shown offscreen at 1280 x 720: at four times real time, on the window's own
// clock and frames, a turn right every `turnEvery` ms of the drive and forward every second turn,
// until `until` ms of it have passed (or a minute of real time, on a very busy machine).
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include "core/key_codes.h"
#include "ui/main_window.h"

namespace zelvora {

inline void driveInWindow(MainWindow& window, std::int64_t until, std::int64_t turnEvery)
{
    LiveSession& live = window.live();
    live.faster(window.realNow());
    live.faster(window.realNow());
    live.key(window.realNow(), keys::space);
    window.frame();
    QElapsedTimer waited;
    waited.start();
    std::int64_t nextTurn = turnEvery;
    while (live.position() < until && waited.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
        if (live.position() >= nextTurn) {
            live.key(window.realNow(), nextTurn % (2 * turnEvery) ? keys::right : keys::up);
            nextTurn += turnEvery;
        }
    }
    live.playPause(window.realNow());
}

}  // namespace zelvora
