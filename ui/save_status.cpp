// SPDX-License-Identifier: MIT
#include "ui/save_status.h"

#include <QAccessible>
#include <QFileInfo>

#include "words/words.h"

namespace zelvora {

namespace {
QString words(std::string_view german)
{
    const std::string_view t = tr(german);
    return QString::fromUtf8(t.data(), qsizetype(t.size()));
}
}  // namespace

SaveStatus::SaveStatus(QWidget* parent) : QLabel(parent)
{
    setAccessibleName(words("Speichern"));
    // A file name may hold characters such as < or &; as plain text they show as they are and are
    // not read as markup.
    setTextFormat(Qt::PlainText);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void SaveStatus::saved(const QString& path)
{
    say(words("Gespeichert: %1").arg(QFileInfo(path).fileName()));
}

void SaveStatus::failed(const QString& path, const QString& why)
{
    // Both values go in with one arg call. Chained calls would search the inserted file name
    // again, so that a file called "a%2.csv" would take the reason into its name.
    say(words("Nicht gespeichert: %1. %2").arg(QFileInfo(path).fileName(), why));
}

void SaveStatus::refused(const QString& why) { say(why); }

void SaveStatus::forget()
{
    clear();
    setToolTip(QString());
    hide();
}

// The shared end of saved, failed and refused: new words replace the old ones, and the label comes
// back if forget or the constructor hid it.
void SaveStatus::say(const QString& text)
{
    setText(text);
    setToolTip(text);
    show();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace zelvora
