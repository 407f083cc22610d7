// SPDX-License-Identifier: MIT
// zelvora-script: reads a script on standard input, prints state lines on standard output.
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <csignal>
#include <cstring>
#include <iostream>
#include <sys/stat.h>

#include "draw/chart_svg.h"
#include "words/words.h"
#include "script/binary_stdio.h"
#include "script/printable.h"
#include "script/script_runner.h"
#include "draw/list_text.h"
#include "draw/scene_drawer.h"

namespace {
constexpr const char* usage =
    "Usage: zelvora-script [OPTION] < SCRIPT\n"
    "Drives the Zelvora Demo window model without a display and without real time.\n"
    "Reads commands one a line on standard input (key CODE, press BUTTON X Y, tick car|system [N],\n"
    "advance MS, resize WIDTH, state) and prints the window's state as one JSON line for every\n"
    "'state'. A line ends with LF or CRLF and may be at most 4096 bytes long, its line end not\n"
    "counted; a longer one ends the run, and so does input that is not text (a NUL byte, or\n"
    "mostly not UTF-8). The first 100 bad lines are shown, then how many more there were. The\n"
    "marks drawn between two state lines are kept up to 256 MiB (8 MiB in memory, the rest in\n"
    "TMPDIR).\n"
    "Exits with 1 if a line was an error or a limit was passed, 2 if the input cannot be read,\n"
    "else 0.\n"
    "\n"
    "  -c, --csv      print every interval's figures as CSV (a header line, one row an interval)\n"
    "                 instead of the state lines\n"
    "      --csv-de   the same CSV for a German spreadsheet: German header, semicolons, decimal\n"
    "                 commas, UTF-8 with a byte-order mark\n"
    "  -g, --svg      print the chart of the drive (both approaches' figures over time) as SVG\n"
    "                 instead of the state lines; --svg-log with logarithmic value axes\n"
    "  --draw WIDTHxHEIGHT,SCALE,RATIO\n"
    "                 after every state line, the scene's display list as text, for a view of\n"
    "                 WIDTH x HEIGHT logical pixels at SCALE (1 is the design's size) on a screen\n"
    "                 of RATIO device pixels a logical pixel (e.g. 1280x1024,1,1.25): the layers\n"
    "                 that changed since the last state line, the marks drawn since, the areas\n"
    "                 changed\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n";
}  // namespace

int main(int argc, char** argv)
{
    zelvora::useBinaryStandardStreams();
    const bool csvDe = argc == 2 && !std::strcmp(argv[1], "--csv-de");
    const bool csv = csvDe || (argc == 2 && (!std::strcmp(argv[1], "--csv") || !std::strcmp(argv[1], "-c")));
    const bool svgLog = argc == 2 && !std::strcmp(argv[1], "--svg-log");
    const bool svg = svgLog || (argc == 2 && (!std::strcmp(argv[1], "--svg") || !std::strcmp(argv[1], "-g")));
    std::optional<zelvora::draw::ViewState> view;
    if (argc >= 2 && !std::strcmp(argv[1], "--draw")) {
        if (argc == 3) view = zelvora::draw::parseView(argv[2]);
        if (!view) {
            std::cerr << "zelvora-script: --draw needs WIDTHxHEIGHT,SCALE,RATIO, e.g. 1280x1024,1,1.25\n";
            return 2;
        }
    }
    if (argc > 1 && !csv && !svg && !view) {
        const char* option = argv[1];
        if (argc == 2 && (!std::strcmp(option, "--help") || !std::strcmp(option, "-h"))) {
            std::cout << usage;
            return 0;
        }
        if (argc == 2 && (!std::strcmp(option, "--version") || !std::strcmp(option, "-v"))) {
            std::cout << "zelvora-script " ZELVORA_VERSION "\n";
            return 0;
        }
        if (option[0] == '-')
            std::cerr << "zelvora-script: unknown option '" << zelvora::printable(option) << "'\n";
        else
            std::cerr << "zelvora-script: unexpected argument '" << zelvora::printable(option)
                      << "': the script is read on standard input\n";
        std::cerr << "Try 'zelvora-script --help' for more information.\n";
        return 2;
    }
#ifdef SIGXFSZ
    // A temporary file that may not grow is an error with a message, not the end of the process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    struct stat input {};
    if (fstat(0, &input) == 0 && S_ISDIR(input.st_mode)) {
        std::cerr << "zelvora-script: cannot read standard input: " << std::strerror(EISDIR) << '\n';
        return 2;
    }
    std::ios::sync_with_stdio(false);
    if (svg) {
        std::string failure;
        const int status = zelvora::writeChartSvg(std::cin, std::cout, std::cerr, svgLog, &failure);
        if (status == 2) std::cerr << "zelvora-script: cannot read standard input: " << failure << '\n';
        std::cout.flush();
        if (!std::cout) {
            std::cerr << "zelvora-script: cannot write to standard output\n";
            return 1;
        }
        return status;
    }
    zelvora::ScriptRunner runner(std::cout, std::cerr);
    // --csv-de is the German spreadsheet's form, whatever else the words are in.
    if (csvDe) zelvora::setLanguage(zelvora::Language::de);
    if (csv) runner.writeIntervalCsv(csvDe ? zelvora::CsvForm::spreadsheet : zelvora::CsvForm::machine);
    zelvora::draw::SceneDrawer drawer;
    zelvora::draw::DisplayList printed;
    if (view) {
        runner.onMark([&drawer](const zelvora::Mark& mark) {
            // The marks between two state lines wait for the next list: so many at most.
            if (drawer.marks().pending().size() >= zelvora::draw::MarkStream::keptMarks) {
                std::cerr << "zelvora-script: --draw: more than " << zelvora::draw::MarkStream::keptMarks
                          << " marks between two state lines\n";
                std::exit(1);
            }
            drawer.marks().add(mark);
        });
        runner.afterState([&](const zelvora::FrmMain& form) {
            const zelvora::draw::DisplayList& list = drawer.draw(form, *view);
            std::cout << zelvora::draw::listText(list, drawer.changed(), printed.layers.empty() ? nullptr : &printed);
            printed.layers = list.layers;
        });
    }
    const int status = runner.run(std::cin);
    if (status == 2) std::cerr << "zelvora-script: cannot read standard input: " << runner.readFailure() << '\n';
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "zelvora-script: cannot write to standard output\n";
        return 1;
    }
    return status;
}
