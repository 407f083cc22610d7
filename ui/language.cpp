// SPDX-License-Identifier: MIT
#include "ui/language.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QTableWidget>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTimer>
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

namespace {
/// The choice not yet written: the settings file is written anew whole (a few ms, far more on a
/// busy disk), so after the switch's frame, on the window's own thread, and once for a quick
/// run of switches; the program's end writes what is left.
std::optional<Language> unwritten;

void writeChoice()
{
    if (!unwritten) return;
    settings().setValue(settingsKey, QString::fromLatin1(languageCode(*unwritten).data(), 2));
    unwritten.reset();
}
}  // namespace

namespace {
/// Qt's German words while German is shown, none (Qt's own English) while English is.
class QtWords : public QTranslator {
public:
    QtWords()
    {
        loaded_ = german_.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    [[nodiscard]] bool isEmpty() const override { return !loaded_; }
    [[nodiscard]] QString translate(const char* context, const char* source, const char* disambiguation,
                                    int n) const override
    {
        return loaded_ && zelvora::language() == Language::de ? german_.translate(context, source, disambiguation, n) : QString();
    }

private:
    QTranslator german_;
    bool loaded_ = false;
};
}  // namespace

void showLanguage(Language language, bool remember)
{
    setLanguage(language);
    if (remember) {
        static QTimer* later = nullptr;
        if (!later) {
            later = new QTimer(QCoreApplication::instance());
            later->setSingleShot(true);
            later->setInterval(100);
            QObject::connect(later, &QTimer::timeout, writeChoice);
            QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, writeChoice);
        }
        unwritten = language;
        later->start();
    }
    // Qt's own words (the file chooser's buttons and columns) from Qt's translations; English is
    // Qt's own language. One translator put in once, which answers in the language shown when a
    // dialog asks: putting one in or taking it out tells every widget of the window that the
    // language changed, and each then lays itself out and repaints whole.
    static std::unique_ptr<QtWords> qt;
    if (!qt && QCoreApplication::instance()) {
        qt = std::make_unique<QtWords>();
        QCoreApplication::installTranslator(qt.get());
    }
}

void retranslateWidgets(QWidget& root, Language before)
{
    // The words of each language -> German, made once: the catalogue does not change.
    static std::unordered_map<std::string_view, std::string_view> languages[2];
    auto& german = languages[before == Language::de ? 0 : 1];
    if (german.empty())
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
