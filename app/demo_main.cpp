// SPDX-License-Identifier: MIT
// zelvora-demo: the one-window demonstration; it can record a drive and replay a script.
#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "draw/actions.h"
#include "script/printable.h"
#include "script/recorder.h"
#include "script/recording_file.h"
#include "script/replay.h"
#include "ui/language.h"
#include "script/system_error_words.h"
#include "ui/main_window.h"
#include "words/words.h"

namespace {

// The usage in the language the program would start in (--lang on the same line, the language
// chosen in the window before, the desktop's languages), as the rest of what it shows.
constexpr std::string_view usageHead = zelvora::trNoop(
    "Aufruf: zelvora-demo [--record DATEI | --replay DATEI] [--lang de|en] [--no-explanation] [QT-OPTION …]\n"
    "Ein Feld aus 81 Messknoten folgt einem Auto, das Sie mit den Pfeiltasten lenken.\n"
    "\n"
    "Tasten und Maus:\n");

constexpr std::string_view usageKeysEnd = zelvora::trNoop(
    "Die Zeittasten und die Zoomtasten werden nie als Tasten aufgezeichnet. Eine Aufzeichnung ist ein\n"
    "Skript für zelvora-script und für --replay; sie bleibt in dem, was ein Abspielen liest (siehe\n"
    "das Handbuch).\n");

constexpr std::string_view usage = zelvora::trNoop(
    "\n"
    "Optionen:\n"
    "  -h, --help       Zeigt die Hilfe zu den Optionen.\n"
    "  --help-all       Zeigt die Hilfe mit den allgemeinen Optionen von Qt.\n"
    "  -v, --version    Zeigt die Version.\n"
    "  --record <datei> Schreibt, was Sie tun, als Skript in <datei>.\n"
    "  --replay <datei> Spielt das Skript <datei> im Fenster in Echtzeit ab.\n"
    "  --lang <de|en>   Zeigt die Wörter um das Modell auf Deutsch oder Englisch (L wechselt).\n"
    "  --no-explanation Zeigt die Erklärung beim ersten Start nicht (E zeigt sie).\n"
    "  --take-over      Mit --replay: Tasten und Klicks dürfen das Abspielen im gezeigten Moment\n"
    "                   übernehmen und von dort weiterfahren (ohne die Option bleiben sie unbeachtet).\n");

constexpr std::string_view qtUsage = zelvora::trNoop(
    "\n"
    "Optionen von Qt (mit einem oder zwei Strichen):\n"
    "  -platform <name[:optionen]>    Die Plattform, auf der das Fenster aufgeht (xcb, wayland, offscreen).\n"
    "  -platformpluginpath <pfad>     Wo die Plattform-Plug-ins gesucht werden.\n"
    "  -platformtheme <name>          Das Plattform-Thema.\n"
    "  -plugin <plug-in>              Ein weiteres Eingabe-Plug-in, das geladen wird.\n"
    "  -display <rechner:bildschirm>  Die X11-Anzeige (statt DISPLAY).\n"
    "  -name <name>                   Der X11-Ressourcenname des Fensters.\n"
    "  -qwindowgeometry <geometrie>   Die Geometrie des Fensters, wie -geometry von X11 (z. B. 800x600+0+0).\n"
    "  -geometry <geometrie>          Dasselbe, unter X11.\n"
    "  -qwindowicon <symbol>          Das Symbol des Fensters.\n"
    "  -qwindowtitle <titel>          Der Titel des Fensters.\n"
    "  -reverse                       Ordnet das Fenster von rechts nach links an.\n"
    "  -session <sitzung>             Stellt die Sitzung dieses Namens wieder her.\n"
    "  -style <stil>                  Der Stil der Bedienelemente.\n"
    "  -stylesheet <datei>            Ein Stylesheet für die Bedienelemente.\n"
    "  -widgetcount                   Gibt am Ende aus, wie viele Bedienelemente übrig waren.\n"
    "  -nograb, -dograb, -sync        Optionen zur Fehlersuche unter X11.\n"
    "  -qmljsdebugger=<optionen>      Die Optionen des QML-Debuggers.\n");

/// The keys and the mouse as the table of actions has them, in `language` as the rest of the usage.
std::string keysHelp(zelvora::Language language)
{
    constexpr std::size_t column = 20;
    const auto width = [](const std::string& s) {
        std::size_t n = 0;
        for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return n;
    };
    std::string out;
    for (const zelvora::HelpRow& row : zelvora::helpRows()) {
        std::string keys;
        for (const std::string_view k : row.keys) keys += (keys.empty() ? "" : ", ") + std::string(zelvora::tr(language, k));
        out += "  " + keys;
        out += width(keys) < column - 1 ? std::string(column - width(keys), ' ') : "\n" + std::string(column + 2, ' ');
        out += std::string(zelvora::tr(language, row.what)) + "\n";
    }
    return out;
}

/// Qt's own options, which QApplication takes out of the command line: those that take a value.
bool qtOptionWithValue(std::string_view name)
{
    for (const char* o : {"platform", "platformpluginpath", "platformtheme", "plugin", "display", "name",
                          "qwindowgeometry", "geometry", "qwindowicon", "qwindowtitle", "session", "style",
                          "stylesheet"})
        if (name == o) return true;
    return false;
}

bool qtFlag(std::string_view name)
{
    for (const char* o : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        if (name == o) return true;
    return name.substr(0, 14) == "qmljsdebugger=";
}

// The messages on standard error, in the language of the messages; the files they name escaped.
constexpr std::string_view cannotWrite = zelvora::trNoop("die Aufzeichnung „%1“ lässt sich nicht schreiben: %2");
constexpr std::string_view cannotRead = zelvora::trNoop("das Skript „%1“ lässt sich nicht lesen: %2");
constexpr std::string_view notSaved =
    zelvora::trNoop("die Aufzeichnung „%1“ lässt sich nicht schreiben: %2 Sie wird nicht gespeichert.");

void say(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

std::string shown(const std::string& bytes) { return zelvora::printable(bytes, 200); }

/// The command line, read as the bytes it is: a file name need not be text.
struct Options {
    bool help = false, helpAll = false, version = false, takeOver = false, noExplanation = false;
    std::optional<std::string> record, replay, lang;
    std::string platform;  ///< as given with -platform
    std::string display;   ///< as given with -display
};

/// A command line that cannot be run: what is wrong, in German for the catalogue, with the part
/// it names (%1).
struct BadCommandLine {
    std::string_view german;
    std::string part;
};

/// Reads the options into `o`, or answers what is wrong (the exit status is then 2); `o` holds
/// what was read before it.
std::optional<BadCommandLine> parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::optional<BadCommandLine> error;
        auto value = [&](std::string_view option, std::string_view rest, std::optional<std::string>& into) {
            if (into) {
                error = {zelvora::trNoop("--%1 ist zweimal angegeben"), std::string(option)};
                return false;
            }
            if (!rest.empty()) {
                into = std::string(rest.substr(1));
                return true;
            }
            if (i + 1 >= argc) {
                error = {zelvora::trNoop("Nach „%1“ fehlt ein Wert."), "--" + std::string(option)};
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (arg == "-h" || arg == "--help" || arg == "-?") {
            o.help = true;
        } else if (arg == "--help-all") {
            o.helpAll = true;
        } else if (arg == "-v" || arg == "--version") {
            o.version = true;
        } else if (arg.rfind("--record", 0) == 0 && (arg.size() == 8 || arg[8] == '=')) {
            if (!value("record", std::string_view(arg).substr(8), o.record)) return error;
        } else if (arg.rfind("--replay", 0) == 0 && (arg.size() == 8 || arg[8] == '=')) {
            if (!value("replay", std::string_view(arg).substr(8), o.replay)) return error;
        } else if (arg.rfind("--lang", 0) == 0 && (arg.size() == 6 || arg[6] == '=')) {
            if (!value("lang", std::string_view(arg).substr(6), o.lang)) return error;
            if (*o.lang != "de" && *o.lang != "en")
                return BadCommandLine{zelvora::trNoop("--lang nimmt de oder en, nicht „%1“."), shown(*o.lang)};
        } else if (arg == "--take-over") {
            o.takeOver = true;
        } else if (arg == "--no-explanation") {
            o.noExplanation = true;
        } else if (arg.size() > 1 && arg[0] == '-') {
            std::string_view name(arg);
            name.remove_prefix(name.substr(0, 2) == "--" ? 2 : 1);
            if (qtOptionWithValue(name)) {
                if (i + 1 >= argc) return BadCommandLine{zelvora::trNoop("Nach „%1“ fehlt ein Wert."), shown(arg)};
                ++i;
                if (name == "platform") o.platform = argv[i];
                if (name == "display") o.display = argv[i];
            } else if (!qtFlag(name)) {
                return BadCommandLine{zelvora::trNoop("Unbekannte Option „%1“."), shown(arg)};
            }
        } else {
            return BadCommandLine{zelvora::trNoop("unerwartetes Argument „%1“"), shown(arg)};
        }
    }
    if (o.record && o.replay)
        return BadCommandLine{zelvora::trNoop("--record und --replay lassen sich nicht zusammen verwenden"), ""};
    if (o.takeOver && !o.replay) return BadCommandLine{zelvora::trNoop("--take-over braucht --replay"), ""};
    return std::nullopt;
}

bool set(const char* name)
{
    const char* v = std::getenv(name);
    return v && *v;
}

/// The language the program starts in: that of its messages until the window shows one, then the
/// one the window shows.
zelvora::Language startsIn = zelvora::Language::de;
bool windowLanguage = false;

zelvora::Language messageLanguage() { return windowLanguage ? zelvora::language() : startsIn; }

std::string said(std::string_view german, std::initializer_list<std::string_view> parts = {})
{
    return zelvora::fill(zelvora::tr(messageLanguage(), german), parts);
}

/// Why the system refused, in the language of the messages: the system's own words in English.
std::string reason(int error)
{
    return messageLanguage() == zelvora::Language::en ? std::string(std::strerror(error))
                                                      : zelvora::systemErrorWords(error);
}

/// What the window would be opened on, in words, for a message that it could not be.
std::string triedDisplay(const Options& o)
{
    const std::string platform = !o.platform.empty()        ? o.platform
                                 : set("QT_QPA_PLATFORM")   ? std::getenv("QT_QPA_PLATFORM")
                                 : set("WAYLAND_DISPLAY") && !set("DISPLAY") ? "wayland"
                                                                             : "xcb";
    std::string what = said(zelvora::trNoop("Plattform „%1“"), {shown(platform)});
    if (!o.display.empty()) what += said(zelvora::trNoop(", Anzeige „%1“"), {shown(o.display)});
    else if (platform.rfind("xcb", 0) == 0 && set("DISPLAY")) what += ", DISPLAY='" + shown(std::getenv("DISPLAY")) + "'";
    else if (platform.rfind("wayland", 0) == 0 && set("WAYLAND_DISPLAY"))
        what += ", WAYLAND_DISPLAY='" + shown(std::getenv("WAYLAND_DISPLAY")) + "'";
    return what;
}

constexpr std::string_view withoutScreen =
    zelvora::trNoop("ohne Bildschirm starten Sie es so: xvfb-run -a -s '-screen 0 1920x1080x24' zelvora-demo, "
                    "oder mit -platform offscreen");

// While the application object is made, Qt's messages are held back: where the platform cannot be
// started Qt ends the program with a fatal message, and one clear line takes its place.
bool startingUp = false;
std::string startupTried;
std::vector<std::pair<QtMsgType, QString>> heldBack;
QtMessageHandler qtHandler = nullptr;

void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!startingUp) return qtHandler(type, context, text);
    if (type == QtFatalMsg) {
        say("zelvora-demo: " +
            said(zelvora::trNoop("das Fenster lässt sich nicht öffnen (versucht: %1); %2"), {startupTried, said(withoutScreen)}) +
            "\n");
        ::_exit(1);
    }
    heldBack.emplace_back(type, text);
}

// SIGTERM, SIGINT and SIGHUP end the window as Esc does: the handler only writes to a pipe, and
// the event loop closes the window. A second signal ends the program at once.
int signalPipe[2] = {-1, -1};

void onSignal(int signal)
{
    const int saved = errno;
    const char byte = char(signal);
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

bool catchSignals()
{
    if (::pipe(signalPipe) != 0) return false;
    for (int fd : signalPipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
    return true;
}

/// A write error in German, for the window.
QString germanReason(int error) { return QString::fromStdString(zelvora::systemErrorWords(error)); }

QString words(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

/// A message in the window, told at once but not from inside the handler that caused it: the
/// box opens from the loop, and leaves the window to the operator.
void tell(QWidget& window, QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QTimer::singleShot(0, &window, [&window, icon, title, text] {
        auto* box = new QMessageBox(icon, title, text, QMessageBox::Ok, &window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->show();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    // The command line is read before any window or display is needed: --help works anywhere.
    // Its help and its errors in the language the window would start in.
    Options options;
    const std::optional<BadCommandLine> bad = parse(argc, argv, options);
    const zelvora::Language language =
        zelvora::startLanguage(options.lang ? zelvora::languageOf(*options.lang) : std::nullopt);
    startsIn = language;
    if (bad) {
        say("zelvora-demo: " + zelvora::fill(zelvora::tr(language, bad->german), {bad->part}) + "\n" +
            std::string(zelvora::tr(language, zelvora::trNoop("„zelvora-demo --help“ liefert weitere Informationen."))) +
            "\n");
        return 2;
    }
    if (options.help || options.helpAll) {
        std::string text = std::string(zelvora::tr(language, usageHead)) + keysHelp(language) +
                           std::string(zelvora::tr(language, usageKeysEnd)) + std::string(zelvora::tr(language, usage));
        if (options.helpAll) text += zelvora::tr(language, qtUsage);
        std::fputs(text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (options.version) {
        std::fputs("zelvora-demo " ZELVORA_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // A file that may not grow is a write error with a message, not the end of the process.
    std::signal(SIGXFSZ, SIG_IGN);

    // From here on a signal ends the program as Esc does, once the window's loop runs: a run ended
    // while it starts leaves nothing half made.
    catchSignals();

    // Nothing is created yet: only whether it could be.
    std::unique_ptr<zelvora::RecordingFile> recording;
    if (options.record) {
        recording = std::make_unique<zelvora::RecordingFile>(*options.record);
        if (const int why = recording->whyNotWritable(); why != 0) {
            say("zelvora-demo: " + said(cannotWrite, {shown(*options.record), reason(why)}) + "\n");
            return 2;
        }
    }
    std::unique_ptr<zelvora::Replay> script;
    if (options.replay) {
        const std::string& path = *options.replay;
        struct stat st {};
        const int statError = ::stat(path.c_str(), &st) == 0 ? (S_ISDIR(st.st_mode) ? EISDIR : 0) : errno;
        std::ifstream in;
        if (!statError) in.open(path, std::ios::binary);
        if (statError || !in) {
            say("zelvora-demo: " + said(cannotRead, {shown(path), reason(statError ? statError : errno)}) + "\n");
            return 2;
        }
        zelvora::ScriptError bad;
        script = zelvora::Replay::read(in, bad);
        if (!script) {
            if (bad.problem == zelvora::ScriptProblem::unreadable) {
                // The system's own words, where it gave any.
                say("zelvora-demo: " +
                    said(cannotRead, {shown(path), bad.word.empty() ? said(zelvora::trNoop("ein Lesefehler")) : bad.word}) +
                    "\n");
                return 2;
            }
            say("zelvora-demo: " + shown(path) + ": " + zelvora::scriptErrorWords(messageLanguage(), bad) + "\n");
            return 1;
        }
    }

    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("QT_QPA_PLATFORM") && options.platform.empty() &&
        options.display.empty()) {
        say("zelvora-demo: " +
            said(zelvora::trNoop("keine Anzeige, auf der das Fenster aufgehen kann (DISPLAY ist nicht gesetzt); %1"),
                  {said(withoutScreen)}) +
            "\n");
        return 1;
    }
    // The window repaints a car-sized rectangle some fifty times a second. Through shared memory
    // every flush waits for the X server's completion event, which wakes two threads a frame;
    // the few pixels cost less over the socket (a third less CPU here, and less for the server).
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QCoreApplication::setApplicationName(QStringLiteral("zelvora-demo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELVORA_VERSION));
    startupTried = triedDisplay(options);
    startingUp = true;
    qtHandler = qInstallMessageHandler(startupMessages);
    QApplication app(argc, argv);
    startingUp = false;
    qInstallMessageHandler(qtHandler);
    for (const auto& [type, text] : heldBack) qtHandler(type, QMessageLogContext(), text);
    heldBack.clear();
    QApplication::setApplicationName(QStringLiteral("Zelvora Demo"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.zelvora.demo"));

    zelvora::showLanguage(zelvora::startLanguage(options.lang ? zelvora::languageOf(*options.lang) : std::nullopt), false);
    windowLanguage = true;
    zelvora::MainWindow window;
    std::unique_ptr<zelvora::Recorder> recorder;
    if (recording) {
        const QString name = QString::fromUtf8(shown(recording->path()).c_str());
        recording->onFailure = [&window, name, path = recording->path()](int error) {
            say("zelvora-demo: " + said(notSaved, {shown(path), reason(error)}) + "\n");
            tell(window, QMessageBox::Critical, words(zelvora::tr("Aufzeichnung fehlgeschlagen")),
                 words(zelvora::tr("Die Aufzeichnung „%1“ kann nicht geschrieben werden. %2\n"
                                   "Sie wird nicht gespeichert; eine vorhandene Datei bleibt unverändert."))
                     .arg(name, germanReason(error)));
        };
        if (!recording->open()) {
            say("zelvora-demo: " + said(cannotWrite, {shown(recording->path()), reason(recording->error())}) + "\n");
            return 2;
        }
        for (const std::string& kept : recording->rescued()) {
            say("zelvora-demo: " +
                said(zelvora::trNoop("die Aufzeichnung eines früheren Laufs, der abgebrochen wurde, ist als „%1“ aufbewahrt"),
                     {shown(kept)}) +
                "\n");
            tell(window, QMessageBox::Information, words(zelvora::tr("Aufzeichnung gerettet")),
                 words(zelvora::fill(zelvora::tr("Ein früherer Lauf wurde abgebrochen, bevor seine Aufzeichnung "
                                                 "fertig war. Sie ist als „%1“ aufbewahrt."),
                                     {shown(kept)})));
        }
        recorder = std::make_unique<zelvora::Recorder>(recording->stream());
        recorder->comment("recorded by zelvora-demo " ZELVORA_VERSION " on " +
                          QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString());
        // A drive continued after going back is written anew, in place of what was recorded.
        recorder->onRewrite([&recording](const std::string& drive) { return recording->replace(drive); });
        // A drive of days nears what a replay keeps: said before anything is lost.
        recorder->bound([&window](const zelvora::RecordingNotice& notice) {
            say("zelvora-demo: " +
                said(notice.full ? zelvora::trNoop("die Aufzeichnung ist voll und endet hier; die Fahrt geht weiter, "
                                                   "ohne aufgezeichnet zu werden")
                                 : zelvora::trNoop("die Aufzeichnung ist zu neun Zehnteln voll")) +
                "\n");
            tell(window, QMessageBox::Warning, words(zelvora::tr("Aufzeichnung")), words(notice.text));
        });
        window.record(recorder.get());
    }
    if (script) window.replay(std::move(script), options.takeOver);
    // The legend and the two approaches explained once, on the first start of a drive of one's own.
    else if (!options.noExplanation && zelvora::LegendPanel::firstStart()) window.showExplanation(true);

    std::unique_ptr<QSocketNotifier> signalNotifier;
    if (signalPipe[0] >= 0) {
        signalNotifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, &app, [&] {
            char byte;
            while (::read(signalPipe[0], &byte, 1) > 0) {
            }
            window.close();  // as Esc: the session ends and a recording gets its closing line
            QApplication::closeAllWindows();
            QApplication::quit();
        });
    }

    QApplication::setWindowIcon(window.windowIcon());
    window.showMaximized();
    int status = app.exec();

    // The recording complete: a resize still held back, then on the disk and in place.
    window.record(nullptr);
    if (recorder) recorder->flush();
    const bool input = recorder && recorder->heldInput();
    recorder.reset();
    if (recording && !input && recording->replacesAFile()) {
        // A window closed before the operator did anything (a signal at the start) leaves the
        // recording there as it was.
        recording->discard();
        say("zelvora-demo: " +
            said(zelvora::trNoop("in dieser Fahrt wurde nichts getan; die Aufzeichnung „%1“ bleibt, wie sie war"),
                 {shown(recording->path())}) +
            "\n");
    } else if (recording) {
        // A failure now (syncing, renaming) can only be told on standard error.
        recording->onFailure = [path = recording->path()](int error) {
            say("zelvora-demo: " + said(notSaved, {shown(path), reason(error)}) + "\n");
        };
        if (recording->finish())
            say("zelvora-demo: " + said(zelvora::trNoop("die Fahrt ist in „%1“ aufgezeichnet"), {shown(recording->path())}) +
                "\n");
        else
            status = 1;
    }
    if (window.live().replayFailed()) status = 1;
    return status;
}
