// SPDX-License-Identifier: MIT
// zelvora-script: reads a script on standard input, prints state lines on standard output.
#include <iostream>

#include "app/script_runner.h"

int main(int argc, char** argv)
{
    if (argc > 1) {
        std::cerr << "usage: " << argv[0] << " < SCRIPT\n"
                  << "Reads commands (key, press, tick, advance, resize, state) one a line on standard input\n"
                  << "and prints the window's state as one JSON line for every 'state'.\n";
        return 2;
    }
    std::ios::sync_with_stdio(false);
    zelvora::ScriptRunner runner(std::cout, std::cerr);
    return runner.run(std::cin);
}
