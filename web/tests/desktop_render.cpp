// SPDX-License-Identifier: MIT
// The desktop window's picture of a scripted state, rendered offscreen, for the page's picture
// test: desktop_render SCRIPT OUT.png WIDTH HEIGHT [RATIO]. The script runs on the window's own
// model through the script runner's commands, as zelvora-script runs them, so the marks land on the window's map.
#include <QApplication>
#include <QImage>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "script/mark_log.h"
#include "script/replay.h"
#include "script/script_reader.h"
#include "ui/main_window.h"

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::cerr << "usage: desktop_render SCRIPT OUT.png WIDTH HEIGHT [RATIO]\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    zelvora::MainWindow window;
    window.resize(std::stoi(argv[3]), std::stoi(argv[4]));
    window.show();
    QApplication::processEvents();

    // The script runs at once on the shown window's session, as zelvora-script runs it.
    std::ifstream in(argv[1]);
    std::string text;
    zelvora::MarkLog marks;
    std::ostringstream states;
    for (int number = 1; std::getline(in, text); ++number) {
        const zelvora::ScriptLine line = zelvora::readScriptLine(text);
        if (line.kind == zelvora::ScriptLine::Kind::error) {
            std::cerr << "line " << number << ": " << line.error << '\n';
            return 1;
        }
        zelvora::runScriptCommand(window.session(), line, states, marks);
        window.form().damage.clear();
    }
    const QImage image = window.render(argc > 5 ? std::stod(argv[5]) : 1.0);
    return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
