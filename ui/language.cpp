// SPDX-License-Identifier: MIT
#include "ui/language.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
    if (remember) {
        // Written at once, on the window's own thread: a thread of its own could still be
        // writing when the application object has gone.
        settings().setValue(settingsKey, QString::fromLatin1(languageCode(language).data(), 2));
    }
    // Qt's own words (the file chooser's buttons and columns) from Qt's translations; English is
    // Qt's own language.
    // Loaded from its file once (a few ms), then only put in and taken out again.
    static std::unique_ptr<QTranslator> qt;
    static bool loaded = false;
    if (language == Language::en) {
        if (qt) QCoreApplication::removeTranslator(qt.get());
        return;
    }
    if (!qt) {
        qt = std::make_unique<QTranslator>();
        loaded = qt->load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    if (loaded) QCoreApplication::installTranslator(qt.get());
}

void retranslateWidgets(QWidget& root, Language before)
{
    std::unordered_map<std::string_view, std::string_view> german;  // the words of `before` -> German
    for (const auto& [g, shown] : catalogue(before)) german.emplace(shown, g);
    const auto again = [&](const QString& text, const auto& set) {
        if (text.isEmpty()) return;
        const QByteArray utf8 = text.toUtf8();
        const auto it = german.find(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        if (it == german.end()) return;
        const std::string_view now = tr(it->second);
        set(QString::fromUtf8(now.data(), qsizetype(now.size())));
    };
    for (QWidget* w : root.findChildren<QWidget*>()) {
        again(w->toolTip(), [w](const QString& t) { w->setToolTip(t); });
        again(w->accessibleName(), [w](const QString& t) { w->setAccessibleName(t); });
        again(w->accessibleDescription(), [w](const QString& t) { w->setAccessibleDescription(t); });
        if (auto* b = qobject_cast<QAbstractButton*>(w)) again(b->text(), [b](const QString& t) { b->setText(t); });
        if (auto* l = qobject_cast<QLabel*>(w)) again(l->text(), [l](const QString& t) { l->setText(t); });
        if (auto* table = qobject_cast<QTableWidget*>(w))
            for (int c = 0; c < table->columnCount(); ++c)
                if (QTableWidgetItem* h = table->horizontalHeaderItem(c)) again(h->text(), [h](const QString& t) { h->setText(t); });
    }
}

}  // namespace zelvora
