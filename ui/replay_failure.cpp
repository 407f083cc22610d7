// SPDX-License-Identifier: MIT
#include "ui/replay_failure.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "script/replay_state_line.h"
#include "words/words.h"

namespace zelvora {

namespace {
QString shown(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }
}  // namespace

// Speaks twice: on standard error at once, flushed so that the line is out even if the event loop
// never gets to the box, and then in a box. The call returns before the box appears, so the caller
// must unwind to the loop on its own.
void tellReplayFailure(QWidget& window, const ReplayFailure& failure)
{
    std::fprintf(stderr, "zelvora-demo: %s\n", failure.said.c_str());
    std::fflush(stderr);
    const QString text = shown(fill(tr("Die Aufzeichnung lässt sich nicht weiter abspielen. %1\n"
                                       "Das Programm endet, wenn Sie diese Meldung schließen."),
                                    {failure.german}));
    // Found while a command ran (perhaps deep in going to a moment): the box opens from the loop.
    QTimer::singleShot(0, &window, [w = QPointer<QWidget>(&window), text] {
        // The QPointer turns null when the window is destroyed.
        if (!w) return;
        auto* box = new QMessageBox(QMessageBox::Critical, shown(tr("Abspielen fehlgeschlagen")), text,
                                    QMessageBox::Ok, w.data());
        // open() returns at once, so the box lives on the heap and deletes itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        // finished comes however the box is closed, so Escape ends the window as OK does.
        QObject::connect(box, &QMessageBox::finished, w.data(), [w] {
            if (w) w->close();
        });
        box->open();
    });
}

}  // namespace zelvora
