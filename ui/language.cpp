// SPDX-License-Identifier: MIT
#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

namespace zelvora {

namespace {
const QString settingsKey = QStringLiteral("language");

QSettings settings() { return QSettings(QStringLiteral("zelvora"), QStringLiteral("zelvora-demo")); }
}  // namespace

Language startLanguage(std::optional<Language> fromCommandLine)
{
    if (fromCommandLine) return *fromCommandLine;
    if (const QVariant kept = settings().value(settingsKey); kept.isValid())
        if (const auto l = languageOf(kept.toString().toStdString())) return *l;
    std::vector<std::string> tags;
    for (const QString& tag : QLocale::system().uiLanguages()) tags.push_back(tag.toStdString());
    return preferredLanguage(tags);
}

void showLanguage(Language language, bool remember)
{
    setLanguage(language);
    if (remember) settings().setValue(settingsKey, QString::fromLatin1(languageCode(language).data(), 2));
    // Qt's own words (the file chooser's buttons and columns) from Qt's translations; English is
    // Qt's own language.
    static std::unique_ptr<QTranslator> qt;
    if (qt) QCoreApplication::removeTranslator(qt.get());
    qt.reset();
    if (language == Language::en) return;
    qt = std::make_unique<QTranslator>();
    if (qt->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt.get());
}

}  // namespace zelvora
