// SPDX-License-Identifier: MIT
// What a screen reader is told while the simulation runs: changed figures at most once a second,
// whole and with their old text, however many intervals a frame catches up on; and what the
// window says of its own accord as a notification that shows, at the spoken pace.
#include <QAccessible>
#include <QApplication>
#include <gtest/gtest.h>
#include <algorithm>
#include <map>

#include "core/key_codes.h"
#include "ui/main_window.h"

namespace zelvora {

TEST(Announce, FiguresAtMostOnceASecondAndUtterancesAsTheWindowsDescription)
{
    // Offscreen no assistive technology listens: this speech tells the test instead, on a clock
    // of its own.
    std::int64_t now = 0;
    std::map<QString, std::vector<QString>> values;  // figure name before its number -> values told
    std::vector<QString> replaced;                   // the texts a text change replaced
    std::vector<QString> said;
    MainWindow window;
    auto listen = [&](QAccessibleEvent* event) {
        QAccessibleInterface* source = event->accessibleInterface();
        if (!source) return;
        if (event->type() == QAccessible::ValueChanged) {
            const QString name = source->text(QAccessible::Name);
            values[name.left(name.lastIndexOf(QLatin1Char(' ')))].push_back(
                static_cast<QAccessibleValueChangeEvent*>(event)->value().toString());
        }
        if (event->type() == QAccessible::TextUpdated)
            replaced.push_back(static_cast<QAccessibleTextUpdateEvent*>(event)->textRemoved());
    };
    SceneSpeech* speaking = nullptr;
    SceneSpeech speech(window, [&now] { return now; }, {[] { return true; }, [&](QAccessibleEvent* e) {
                           listen(e);
                           if (e->type() == QAccessible::ObjectShow && e->accessibleInterface()->role() == QAccessible::Notification)
                               said.push_back(QString::fromStdString(speaking->last()));
                       }});
    speaking = &speech;
    window.resize(1152, 831);
    window.show();
    QApplication::processEvents();
    speech.follow(window.live());
    // The tree, as a reader asks for it first (its items read the window's own speech; the events
    // carry what this one tells).
    QAccessible::queryAccessibleInterface(&window);

    window.live().key(window.realNow(), keys::space, 0);  // on
    speech.follow(window.live());
    // 110 intervals in 16.5 s of the test's clock, told after each as a frame would.
    for (int i = 0; i < 110; ++i) {
        window.session().tickSystem(1);
        now += 150;
        speech.follow(window.live());
    }
    window.live().key(window.realNow(), keys::space, 0);  // paused: the last figures at once
    speech.follow(window.live());

    const std::vector<QString>& count = values[QStringLiteral("Anzahl Messungen:")];
    ASSERT_FALSE(count.empty());
    EXPECT_EQ(count.back(), QStringLiteral("110"));  // the last figure is never swallowed
    EXPECT_LE(count.size(), 18u);                    // 16.5 s: once a second, and the pause
    EXPECT_EQ(values[QStringLiteral("Zentraler Ansatz (extrem), Multi-Hop an Basis:")].back(), QStringLiteral("8910"));
    ASSERT_FALSE(replaced.empty());
    // A change replaces the whole text, which keeps its length: a review begun before reads the new one whole.
    const QString first = QStringLiteral("Zentraler Ansatz (extrem), Multi-Hop an Basis: 0 ");
    EXPECT_TRUE(std::any_of(replaced.begin(), replaced.end(), [&](const QString& t) { return t.startsWith(first); }));

    // The first cell, the summary at 15 s, then the pause once the summary can have been said.
    // (The test ticks the model itself: the drive's clock stands at 0.)
    ASSERT_GE(said.size(), 2u);
    EXPECT_TRUE(said[0].startsWith(QStringLiteral("Zelle "))) << said[0].toStdString();
    EXPECT_EQ(said[1], QStringLiteral("Nach 0:00,0: zentral 8100 Nachrichten an die Basis, verteilt 100, 81-mal so viele"));
    const std::size_t paused = said.size();
    now += SpokenPace::holdAfter(said[1].toStdString());
    speech.follow(window.live());
    ASSERT_EQ(said.size(), paused + 1);
    EXPECT_TRUE(said.back().startsWith(QStringLiteral("Angehalten bei 0:0"))) << said.back().toStdString();
    speech.follow(window.live(), true);  // the key: at once, whatever was just said
    ASSERT_EQ(said.size(), paused + 2);
    EXPECT_EQ(said.back(), QStringLiteral("Nach 0:00,0: zentral 8910 Nachrichten an die Basis, verteilt 110, 81-mal so viele"));
}

}  // namespace zelvora
