// SPDX-License-Identifier: MIT
// The desktop window's picture of a scripted state, rendered offscreen, for the page's picture
// test: desktop_render SCRIPT OUT.png WIDTH HEIGHT [RATIO]. The script runs on the window's own
// model through the core clock, as zelvora-script runs it, so the marks land on the window's map.
#include <QApplication>
#include <QImage>
#include <fstream>
#include <iostream>
#include <string>

#include "app/script_reader.h"
#include "core/key_codes.h"
#include "core/tick_scheduler.h"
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

    zelvora::FrmMain& form = window.form();
    zelvora::TickScheduler clock(form);
    std::ifstream in(argv[1]);
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        const zelvora::ScriptLine line = zelvora::readScriptLine(text);
        using Kind = zelvora::ScriptLine::Kind;
        switch (line.kind) {
        case Kind::key: form.Form_KeyDown(line.code, 0); break;
        case Kind::press:
            if (!form.isOnSurface(line.x, line.y)) break;
            form.Form_MouseDown(line.code, 0, line.x, line.y);
            if (line.code == zelvora::buttons::left) form.Form_Click();
            break;
        case Kind::advance: clock.advanceTo(clock.now() + line.count); break;
        case Kind::resize:
            form.setInnerSize(line.x, form.scaleHeight);
            form.Form_Resize();
            break;
        case Kind::error: std::cerr << "line " << number << ": " << line.error << '\n'; return 1;
        default: break;
        }
        clock.followTimers();
        form.damage.clear();
    }
    const QImage image = window.render(argc > 5 ? std::stod(argv[5]) : 1.0);
    return image.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
