// SPDX-License-Identifier: MIT
#pragma once

// The line at the end of the time bar that tells what became of the last save: "Gespeichert:
// zelvora-messwerte.csv", or that the file was not saved, and why. It stays until the next save,
// so that a teacher who looks away still reads it; a screen reader hears it change.

#include <QLabel>

namespace zelvora {

class SaveStatus : public QLabel {
public:
    explicit SaveStatus(QWidget* parent);
    void saved(const QString& path);
    void failed(const QString& path, const QString& why);
    /// Nothing was saved, for the reason given (in the language shown).
    void refused(const QString& why);
    /// Says nothing until the next save (its words were in the language shown before).
    void forget();

private:
    void say(const QString& text);
};

}  // namespace zelvora
