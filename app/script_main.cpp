// SPDX-License-Identifier: MIT
// zelvora-script: reads a script on standard input, prints state lines on standard output.
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <csignal>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <sys/stat.h>

#include "draw/chart_svg.h"
#include "words/words.h"
#include "script/binary_stdio.h"
#include "script/printable.h"
#include "script/system_error_words.h"
#include "script/script_runner.h"
#include "draw/list_text.h"
#include "draw/scene_drawer.h"

namespace {
// The help, the errors of the command line and the messages of the run in the language of the
// user's locale; what the program prints as data is the same in every language.
constexpr std::string_view usage = zelvora::trNoop(
    "Aufruf: zelvora-script [OPTION] < SKRIPT\n"
    "Fährt das Fenstermodell der Zelvora Demo ohne Anzeige und ohne Echtzeit.\n"
    "Liest Befehle von der Standardeingabe, einen je Zeile (key CODE, press MAUSTASTE X Y,\n"
    "tick car|system [N], advance MS, resize BREITE, state), und schreibt für jedes 'state' den\n"
    "Zustand des Fensters als eine JSON-Zeile. Eine Zeile endet mit LF oder CRLF und ist höchstens\n"
    "4096 Bytes lang, ihr Zeilenende nicht mitgezählt; eine längere beendet den Lauf, ebenso eine\n"
    "Eingabe, die kein Text ist (ein NUL-Byte oder überwiegend kein UTF-8). Die ersten 100 falschen\n"
    "Zeilen werden gezeigt, dann, wie viele es noch waren. Die Marken, die zwischen zwei\n"
    "Zustandszeilen gezeichnet werden, werden bis 256 MiB aufbewahrt (8 MiB im Speicher, der Rest in\n"
    "TMPDIR).\n"
    "Endet mit 1, wenn eine Zeile ein Fehler war oder eine Grenze überschritten wurde, mit 2, wenn\n"
    "die Eingabe nicht gelesen werden kann, sonst mit 0.\n"
    "\n"
    "  -c, --csv      schreibt statt der Zustandszeilen die Zahlen jedes Intervalls als CSV (eine\n"
    "                 Kopfzeile, eine Zeile je Intervall)\n"
    "      --csv-de   dasselbe CSV für eine deutsche Tabellenkalkulation: deutsche Kopfzeile,\n"
    "                 Semikolons, Dezimalkommas, UTF-8 mit Byte-Order-Mark\n"
    "  -g, --svg      schreibt statt der Zustandszeilen den Verlauf der Fahrt (die Zahlen beider\n"
    "                 Ansätze über die Zeit) als SVG; --svg-log mit logarithmischen Wertachsen\n"
    "  --draw BREITExHÖHE,MASSSTAB,VERHÄLTNIS\n"
    "                 nach jeder Zustandszeile die Zeichenliste der Szene als Text, für eine Ansicht\n"
    "                 von BREITE x HÖHE logischen Pixeln im MASSSTAB (1 ist die Größe des Entwurfs)\n"
    "                 auf einem Bildschirm mit VERHÄLTNIS Gerätepixeln je logischem Pixel\n"
    "                 (z. B. 1280x1024,1,1.25): die Ebenen, die sich seit der letzten Zustandszeile\n"
    "                 geändert haben, die seither gezeichneten Marken, die geänderten Flächen\n"
    "  -h, --help     zeigt diese Hilfe und endet\n"
    "  -v, --version  zeigt die Version und endet\n");

constexpr std::string_view drawUsage =
    zelvora::trNoop("--draw braucht BREITExHÖHE,MASSSTAB,VERHÄLTNIS, z. B. 1280x1024,1,1.25");
constexpr std::string_view unknownOption = zelvora::trNoop("unbekannte Option „%1“");
constexpr std::string_view unexpectedArgument =
    zelvora::trNoop("unerwartetes Argument „%1“: das Skript wird von der Standardeingabe gelesen");
constexpr std::string_view moreHelp = zelvora::trNoop("„zelvora-script --help“ liefert weitere Informationen.");
constexpr std::string_view cannotRead = zelvora::trNoop("die Standardeingabe lässt sich nicht lesen: %1");
constexpr std::string_view cannotWrite = zelvora::trNoop("auf die Standardausgabe lässt sich nicht schreiben");
constexpr std::string_view tooManyMarks = zelvora::trNoop("--draw: mehr als %1 Marken zwischen zwei Zustandszeilen");
}  // namespace

int main(int argc, char** argv)
{
    zelvora::useBinaryStandardStreams();
    // Each of these modes counts only as the sole argument. With "--csv x" argc is 3, so all the
    // flags stay false and the run ends further down with the unknown-option message naming --csv
    // and status 2.
    const bool csvDe = argc == 2 && !std::strcmp(argv[1], "--csv-de");
    // csv is true for --csv-de as well: later code asks csv whether to write intervals at all, and
    // csvDe only for which form.
    const bool csv = csvDe || (argc == 2 && (!std::strcmp(argv[1], "--csv") || !std::strcmp(argv[1], "-c")));
    const bool svgLog = argc == 2 && !std::strcmp(argv[1], "--svg-log");
    const bool svg = svgLog || (argc == 2 && (!std::strcmp(argv[1], "--svg") || !std::strcmp(argv[1], "-g")));
    // Only the words around the data: the language the program shows stays German.
    const zelvora::Language messages = zelvora::preferredLanguage(zelvora::environmentLanguages());
    const auto words = [messages](std::string_view german) { return zelvora::tr(messages, german); };
    const auto cannotReadInput = [&](std::string_view why) {
        std::cerr << "zelvora-script: " << zelvora::fill(words(cannotRead), {why}) << '\n';
    };
    // What could not be written is told, and the run fails.
    const auto written = [&](int status) {
        // Output may still sit in the buffer, so the stream's state says nothing reliable before
        // the flush. A full disk would otherwise go unnoticed and the run would end with 0. A
        // failed write replaces whatever status came in, even 2, with 1.
        std::cout.flush();
        if (std::cout) return status;
        std::cerr << "zelvora-script: " << words(cannotWrite) << '\n';
        return 1;
    };
    // Stays empty unless --draw came with a view, and so also serves below as the flag for that
    // mode.
    std::optional<zelvora::draw::ViewState> view;
    if (argc >= 2 && !std::strcmp(argv[1], "--draw")) {
        // A missing or a surplus argument leaves the view empty and ends in the same usage message
        // as a text that yields no view.
        if (argc == 3) view = zelvora::draw::parseView(argv[2]);
        if (!view) {
            std::cerr << "zelvora-script: " << words(drawUsage) << '\n';
            return 2;
        }
    }
    // Reached with arguments that chose no mode: help, version or an error. Without arguments the
    // run goes on and prints plain state lines.
    if (argc > 1 && !csv && !svg && !view) {
        const char* option = argv[1];
        if (argc == 2 && (!std::strcmp(option, "--help") || !std::strcmp(option, "-h"))) {
            std::cout << words(usage);
            return 0;
        }
        if (argc == 2 && (!std::strcmp(option, "--version") || !std::strcmp(option, "-v"))) {
            std::cout << "zelvora-script " ZELVORA_VERSION "\n";
            return 0;
        }
        // An argument may hold arbitrary bytes, so it is made printable before it goes into a
        // message.
        const std::string shown = zelvora::printable(option);
        // A leading dash decides the wording: "--foo" is an unknown option, while "drive.txt" gets
        // the hint that the script comes from standard input. An empty argument starts with its
        // terminating NUL and counts as unexpected.
        std::cerr << "zelvora-script: " << zelvora::fill(words(option[0] == '-' ? unknownOption : unexpectedArgument), {shown})
                  << '\n' << words(moreHelp) << '\n';
        return 2;
    }
#ifdef SIGXFSZ
    // A temporary file that may not grow is an error with a message, not the end of the process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    // A shell can redirect a directory to standard input, and only the reading would then fail.
    // Asking first gives the precise reason. If fstat itself fails, the run goes on and leaves the
    // verdict to the reading.
    struct stat input {};
    if (fstat(0, &input) == 0 && S_ISDIR(input.st_mode)) {
        cannotReadInput(messages == zelvora::Language::en ? std::string(std::strerror(EISDIR))
                                                          : zelvora::systemErrorWords(EISDIR));
        return 2;
    }
    // Has to precede the first input or output on the standard streams, since its effect
    // afterwards is up to the implementation. The branches above that print a message all return.
    std::ios::sync_with_stdio(false);
    if (svg) {
        std::string failure;
        // The chart replaces the runner altogether: it reads the script itself. Status 2 means the
        // input could not be read, with the cause in failure; it still passes through written, so
        // a broken output turns it into 1.
        const int status = zelvora::writeChartSvg(std::cin, std::cout, std::cerr, svgLog, &failure, messages);
        if (status == 2) cannotReadInput(failure);
        return written(status);
    }
    zelvora::ScriptRunner runner(std::cout, std::cerr);
    runner.messagesIn(messages);
    // --csv-de is the German spreadsheet's form, whatever else the words are in.
    if (csvDe) zelvora::setLanguage(zelvora::Language::de);
    if (csv) runner.writeIntervalCsv(csvDe ? zelvora::CsvForm::spreadsheet : zelvora::CsvForm::machine);
    // Both are declared outside the block below because the callbacks hold references to them and
    // are called while the runner works through the script, after that block has ended.
    zelvora::draw::SceneDrawer drawer;
    zelvora::draw::DisplayList printed;
    if (view) {
        runner.onMark([&drawer, &words](const zelvora::Mark& mark) {
            // The marks between two state lines wait for the next list: so many at most.
            if (drawer.marks().pending().size() >= zelvora::draw::MarkStream::keptMarks) {
                std::cerr << "zelvora-script: "
                          << zelvora::fill(words(tooManyMarks), {std::to_string(zelvora::draw::MarkStream::keptMarks)})
                          << '\n';
                // Ends the program from inside the callback, without returning through the runner
                // or written. std::exit still flushes std::cout, so state lines printed earlier
                // are not lost.
                std::exit(1);
            }
            // The limit is checked before adding, so pending can reach exactly keptMarks; the mark
            // after that ends the run.
            drawer.marks().add(mark);
        });
        runner.afterState([&](const zelvora::FrmMain& form) {
            // Must come before drawer.changed() is asked, which belongs to the list just drawn.
            const zelvora::draw::DisplayList& list = drawer.draw(form, *view);
            // As long as no layers have been kept there is nothing to compare with, and listText
            // gets a null pointer; later lists are given the layers of the one before.
            std::cout << zelvora::draw::listText(list, drawer.changed(), printed.layers.empty() ? nullptr : &printed);
            // Kept only after printing, or the list would be compared with itself. Just the layers
            // are carried over; the other parts of printed stay as they were constructed.
            printed.layers = list.layers;
        });
    }
    const int status = runner.run(std::cin);
    if (status == 2) cannotReadInput(runner.readFailure());
    return written(status);
}
