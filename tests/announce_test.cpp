// SPDX-License-Identifier: MIT
// What a screen reader is told while the simulation runs: every changed figure, but never more
// than once an interval, however many intervals a frame catches up on.
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>

#include "ui/main_window.h"

namespace zelvora {

TEST(Announce, FiguresAtMostOncePerInterval)
{
    // Offscreen no assistive technology listens: this announcer tells the test instead.
    std::map<QString, std::vector<QString>> events;  // figure name -> the values told, in order
    auto listen = [&events](QAccessibleEvent* event) {
        QAccessibleInterface* source = event->accessibleInterface();
        if (event->type() == QAccessible::ValueChanged && source)
            events[source->text(QAccessible::Name)].push_back(source->text(QAccessible::Value));
    };
    MainWindow window;
    SceneAnnouncer announcer(window, window.form().tmrSystem.intervalMs, {[] { return true; }, listen});
    window.resize(1152, 831);
    window.show();
    QApplication::processEvents();
    QAccessible::queryAccessibleInterface(&window);  // the tree, as a reader asks for it first
    announcer.sceneChanged();

    // Forty intervals as fast as the machine runs them, told after each, as a late frame would.
    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 0; i < 40; ++i) {
        window.session().tickSystem(1);
        announcer.sceneChanged();
    }
    const qint64 ms = elapsed.elapsed();
    // Whatever is left is told within an interval: waited for (a busy machine is slow, not wrong).
    auto toldLast = [&events] {
        const std::vector<QString>& c = events[QStringLiteral("Anzahl Messungen:")];
        return !c.empty() && c.back() == QStringLiteral("40");
    };
    QElapsedTimer waited;
    waited.start();
    while (!toldLast() && waited.elapsed() < 60000) {
        QEventLoop wait;
        QTimer::singleShot(20, &wait, &QEventLoop::quit);
        wait.exec();
    }

    const std::vector<QString>& count = events[QStringLiteral("Anzahl Messungen:")];
    ASSERT_FALSE(count.empty());
    EXPECT_EQ(count.back(), QStringLiteral("40"));  // the last figure is never swallowed
    // One at once, then at most one per 150 ms that passed, and the one left over.
    EXPECT_LE(qint64(count.size()), 2 + ms / 150) << ms << " ms";
    EXPECT_LT(count.size(), 40u);
    const std::vector<QString>& base = events[QStringLiteral("Zentraler Ansatz (extrem), Multi-Hop an Basis:")];
    ASSERT_FALSE(base.empty());
    EXPECT_EQ(base.back(), QStringLiteral("3240"));  // 81 a interval
}

}  // namespace zelvora
