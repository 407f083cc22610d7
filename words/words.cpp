// SPDX-License-Identifier: MIT
#include "words/words.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace zelvora {

namespace {

// Looks up interface texts by their German wording, fills in their run-time parts and works out
// which language a user prefers. One table feeds both the hash map behind `tr` and the ordered
// lists of `catalogue`. The language shown is a single variable for the whole process, which the
// one-argument `tr` reads on each call. Environment values become tags, and `preferredLanguage`
// takes the first that `languageOf` recognises.
struct Translation {
    std::string_view german;
    std::string_view english;
};

// Made by the build from the catalogue (words/zelvora_en.ts): `constexpr Translation englishWords[]`.
#include "words_en.inc"

Language shown = Language::de;

const std::unordered_map<std::string_view, std::string_view>& englishTable()
{
    static const auto table = [] {
        std::unordered_map<std::string_view, std::string_view> t;
        // Where a German text occurs twice, `emplace` keeps the first translation.
        for (const Translation& w : englishWords) t.emplace(w.german, w.english);
        return t;
    }();
    return table;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

Language language() { return shown; }
void setLanguage(Language language) { shown = language; }

std::string_view tr(std::string_view german) { return tr(shown, german); }

std::string_view tr(Language language, std::string_view german)
{
    if (language == Language::de) return german;
    const auto& table = englishTable();
    const auto found = table.find(german);
    // A missing translation returns the caller's own view, so the result lives only as long as the
    // text passed in.
    return found == table.end() ? german : found->second;
}

const std::vector<std::pair<std::string_view, std::string_view>>& catalogue(Language language)
{
    static const auto build = [](Language l) {
        std::vector<std::pair<std::string_view, std::string_view>> out;
        for (const Translation& w : englishWords) out.emplace_back(w.german, l == Language::de ? w.german : w.english);
        return out;
    };
    // Both lists are built on the first call, whichever language is asked for, and keep the
    // table's order; the returned reference stays valid until the program ends.
    static const auto german = build(Language::de);
    static const auto english = build(Language::en);
    return language == Language::de ? german : english;
}

// Works in one pass over the pattern, so a "%1" inside an inserted part is left as it is.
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
            // Only one digit is read: "%12" is part 1 followed by "2".
            out += part[std::size_t(next - '1')];
            ++i;
        } else {
            // A placeholder without a part stays visible; its digit is copied on the next round.
            out += c;
        }
    }
    return out;
}

std::string_view languageCode(Language language) { return language == Language::de ? "de" : "en"; }

std::optional<Language> languageOf(std::string_view tag)
{
    // The primary subtag decides: "en-GB" and "en_US.UTF-8" are English, "de-CH" German.
    const std::size_t end = tag.find_first_of("-_.@");
    // Without a separator `end` is npos and the whole tag is taken. "C" and "deu" then fail the
    // length check.
    const std::string_view primary = tag.substr(0, end);
    if (primary.size() != 2) return std::nullopt;
    const char a = lower(primary[0]), b = lower(primary[1]);
    if (a == 'd' && b == 'e') return Language::de;
    if (a == 'e' && b == 'n') return Language::en;
    return std::nullopt;
}

Language preferredLanguage(const std::vector<std::string>& tags)
{
    for (const std::string& tag : tags)
        if (const auto l = languageOf(tag)) return *l;
    return Language::de;
}

std::vector<std::string> environmentLanguages()
{
    const auto variable = [](const char* name) -> std::string_view {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    std::vector<std::string> tags;
    if (const std::string_view list = variable("LANGUAGE"); !list.empty()) {
        for (std::size_t start = 0; start <= list.size();) {
            // `min` turns npos into the list's size; otherwise `end + 1` would wrap to 0 and the
            // loop would never end. "fr::en_GB" gives "fr" and "en_GB", the empty entry being
            // skipped.
            const std::size_t end = std::min(list.find(':', start), list.size());
            if (end > start) tags.emplace_back(list.substr(start, end - start));
            start = end + 1;
        }
        return tags;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const std::string_view locale = variable(name); !locale.empty()) {
            tags.emplace_back(locale);
            // The first variable set wins even if its language is unknown: with LC_ALL "C", an
            // English LANG is not read and `preferredLanguage` falls back to German.
            break;
        }
    return tags;
}

}  // namespace zelvora
