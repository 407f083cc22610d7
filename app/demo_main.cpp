// SPDX-License-Identifier: MIT
// zelvora-demo: the one-window demonstration; it can record a drive and replay a script.
#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "script/replay.h"
#include "script/recorder.h"
#include "ui/main_window.h"

namespace {

bool haveDisplay()
{
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

void say(FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("zelvora-demo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELVORA_VERSION));

    // The command line is read before any window or display is needed: --help works anywhere.
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A field of 81 sensing nodes follows a car that you drive with the arrow keys.\n"
        "Space starts and pauses, the arrows steer, a right click on the grey band resets the car,\n"
        "Esc ends. A recording is a script for zelvora-script and for --replay."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption record(QStringLiteral("record"),
                                    QStringLiteral("Write what you do to <file> as a script."), QStringLiteral("file"));
    const QCommandLineOption replay(QStringLiteral("replay"),
                                    QStringLiteral("Play the script <file> in the window in real time."),
                                    QStringLiteral("file"));
    parser.addOption(record);
    parser.addOption(replay);
    if (!parser.parse(arguments)) {
        say(stderr, QStringLiteral("zelvora-demo: %1\nTry 'zelvora-demo --help' for more information.\n")
                        .arg(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        // Without an application object yet, Qt does not know the program's name.
        say(stdout, parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("zelvora-demo")));
        return 0;
    }
    if (parser.isSet(version)) {
        say(stdout, QStringLiteral("zelvora-demo %1\n").arg(QStringLiteral(ZELVORA_VERSION)));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        say(stderr, QStringLiteral("zelvora-demo: unexpected argument '%1'\nTry 'zelvora-demo --help' for more information.\n")
                        .arg(parser.positionalArguments().constFirst()));
        return 2;
    }
    if (parser.isSet(record) && parser.isSet(replay)) {
        say(stderr, QStringLiteral("zelvora-demo: --record and --replay cannot be used together\n"));
        return 2;
    }

    std::ofstream recording;
    if (parser.isSet(record)) {
        const QString path = parser.value(record);
        recording.open(path.toLocal8Bit().constData(), std::ios::out | std::ios::trunc);
        if (!recording) {
            say(stderr, QStringLiteral("zelvora-demo: cannot write the recording '%1'\n").arg(path));
            return 2;
        }
    }
    std::unique_ptr<zelvora::Replay> script;
    if (parser.isSet(replay)) {
        const QString path = parser.value(replay);
        std::ifstream in(path.toLocal8Bit().constData());
        if (!in) {
            say(stderr, QStringLiteral("zelvora-demo: cannot read the script '%1'\n").arg(path));
            return 2;
        }
        std::string error;
        script = zelvora::Replay::read(in, error);
        if (!script) {
            say(stderr, QStringLiteral("zelvora-demo: %1: %2\n").arg(path, QString::fromStdString(error)));
            return 1;
        }
    }

    if (!haveDisplay()) {
        std::fprintf(stderr,
                     "zelvora-demo: no display to open the window on (DISPLAY is not set); "
                     "without a screen, run it as: xvfb-run -a -s '-screen 0 1920x1080x24' zelvora-demo\n");
        return 1;
    }
    // The window repaints a car-sized rectangle some fifty times a second. Through shared memory
    // every flush waits for the X server's completion event, which wakes two threads a frame;
    // the few pixels cost less over the socket (a third less CPU here, and less for the server).
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvora Demo"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.zelvora.demo"));

    std::unique_ptr<zelvora::Recorder> recorder;
    zelvora::MainWindow window;
    if (recording.is_open()) {
        recorder = std::make_unique<zelvora::Recorder>(recording);
        recorder->comment("recorded by zelvora-demo " ZELVORA_VERSION " on " +
                          QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString());
        // A drive continued after going back is written anew into a file beside the recording,
        // which then takes its name: the recording is a whole script at every moment.
        const std::string path = parser.value(record).toLocal8Bit().toStdString();
        recorder->onRewrite([&recording, path](const std::string& drive) {
            const std::string next = path + ".new";
            {
                std::ofstream out(next, std::ios::out | std::ios::trunc);
                out << drive << std::flush;
                if (!out || std::rename(next.c_str(), path.c_str()) != 0) return false;
            }
            recording.close();
            recording.open(path, std::ios::out | std::ios::app);
            return bool(recording);
        });
        window.record(recorder.get());
    }
    if (script) window.replay(std::move(script));
    QApplication::setWindowIcon(window.windowIcon());
    window.showMaximized();
    return app.exec();
}
