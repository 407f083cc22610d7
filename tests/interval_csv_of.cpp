// SPDX-License-Identifier: MIT
// For the real-window tests: the interval CSV of the script on standard input, computed headless
// the way the window's and zelvora-script's exports compute it.
#include <iostream>

#include "script/interval_csv.h"

int main()
{
    return zelvora::writeIntervalCsv(std::cin, std::cout, std::cerr);
}
