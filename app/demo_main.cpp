// SPDX-License-Identifier: MIT
// zelvora-demo: the one-window demonstration. It takes no command line.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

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
}  // namespace

int main(int argc, char** argv)
{
    if (!haveDisplay()) {
        std::fprintf(stderr,
                     "zelvora-demo: no display to open the window on (DISPLAY is not set); "
                     "without a screen, run it as: xvfb-run -a -s '-screen 0 1920x1080x24' zelvora-demo\n");
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvora Demo"));
    QApplication::setDesktopFileName(QStringLiteral("zelvora-demo"));
    zelvora::MainWindow window;
    QApplication::setWindowIcon(window.windowIcon());
    window.showMaximized();
    return app.exec();
}
