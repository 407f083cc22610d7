// SPDX-License-Identifier: MIT
#include "words/words.h"

#include <vector>

namespace zelvora {

namespace {
Language shown = Language::de;
}  // namespace

Language language() { return shown; }
void setLanguage(Language language) { shown = language; }

std::string_view tr(std::string_view german) { return tr(shown, german); }

std::string_view tr(Language /*language*/, std::string_view german)
{
    // No catalogue yet: every text is the design's German.
    return german;
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> parts)
{
    const std::vector<std::string_view> part(parts);
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%' || i + 1 == pattern.size()) {
            out += c;
            continue;
        }
        const char next = pattern[i + 1];
        if (next == '%') {
            out += '%';
            ++i;
        } else if (next >= '1' && next <= '9' && std::size_t(next - '1') < part.size()) {
            out += part[std::size_t(next - '1')];
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace zelvora
