// SPDX-License-Identifier: MIT
// The README's key tables and the manual pages' controls list exactly the keys of the table of
// actions: none missing, none that no host takes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "draw/actions.h"

namespace zelvora {

namespace {

// Reduces each document to a set of key names and compares it in both directions with the set
// built from documentedKeys(). readmeKeys and manKeys walk the text line by line and pick out the
// cells or tags that name keys. Both pass them to addKeys, which splits a cell into single names,
// and addKey normalises and inserts each one. Since sets are compared, order and repeated entries
// make no difference.
std::string readFile(const std::filesystem::path& path)
{
    // A file that cannot be opened reads as an empty string, so the test then reports every key of
    // the table as not listed.
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void replaceAll(std::string& s, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement is not itself searched again.
    // `from` must not be empty, or the loop would not end.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

std::string trimmed(const std::string& s)
{
    std::istringstream parts(s);
    std::string part, out;
    while (parts >> part) out += (out.empty() ? "" : " ") + part;
    return out;
}

void addKey(std::string key, std::set<std::string>& into)
{
    key = trimmed(key);
    // Turns the placeholder set by addKeys back into a comma, now that the splitting is over.
    replaceAll(key, "\x01", ",");
    // "Right arrow" becomes "Right"; "Ctrl+arrows" has no space before the word and stays whole
    // for the case below.
    for (const std::string suffix : {" arrows", " arrow"})
        if (key.size() > suffix.size() && key.ends_with(suffix)) key.resize(key.size() - suffix.size());
    if (key == "Ctrl+arrows") {
        for (const char* d : {"Ctrl+Left", "Ctrl+Right", "Ctrl+Up", "Ctrl+Down"}) into.insert(d);
    } else if (!key.empty()) {
        into.insert(key);
    }
}

/// The keys a table cell names: "`.` / `,`", "Ctrl+Plus (or Ctrl+=)", "Left / Right arrow",
/// "`<` / `>`, Shift+, / Shift+.".
void addKeys(std::string cell, std::set<std::string>& into)
{
    replaceAll(cell, "Shift+,", "Shift+\x01");  // a comma that is a key, not a separator
    // Blanked rather than deleted; trimmed() later drops the extra spaces.
    for (const char* noise : {"`", ")", "\""}) replaceAll(cell, noise, " ");
    replaceAll(cell, "\\-", "-");
    for (const char* separator : {"(or ", " / ", " or "}) replaceAll(cell, separator, "\n");
    std::istringstream pieces(cell);
    std::string piece;
    while (std::getline(pieces, piece)) {
        piece = trimmed(piece);
        // Tested before the comma handling below, which would reduce the comma key to an empty
        // name and lose it.
        if (piece == ",") {
            addKey(piece, into);
            continue;
        }
        // The piece "> , Shift+\x01" splits here into ">" and "Shift+\x01", which addKey stores as
        // "Shift+,".
        replaceAll(piece, ", ", "\n");
        // In "A, or B" the separator takes the space after the comma, leaving "A,".
        if (piece.ends_with(",")) piece.pop_back();
        std::istringstream keys(piece);
        std::string key;
        while (std::getline(keys, key)) addKey(key, into);
    }
}

bool namesThePointer(const std::string& cell)
{
    for (const char* word : {"mouse", "click", "wheel", "Maus", "Klick", "Mausrad"})
        if (cell.find(word) != std::string::npos) return true;
    return false;
}

/// The first cells of the README's tables headed "key", "keys" or "input".
std::set<std::string> readmeKeys(const std::string& text)
{
    std::set<std::string> keys;
    std::istringstream lines(text);
    std::string line;
    bool inKeyTable = false;
    while (std::getline(lines, line)) {
        if (line.rfind("|-", 0) == 0) continue;
        if (line.rfind("| ", 0) != 0) {
            inKeyTable = false;
            continue;
        }
        // For "| Esc | quits |" the find gives 5, so three characters from index 2 are taken:
        // "Esc".
        const std::string cell = line.substr(2, line.find(" |", 1) - 2);
        if (cell == "key" || cell == "keys" || cell == "input") {
            inKeyTable = true;
            continue;
        }
        if (!inKeyTable || cell.rfind("---", 0) == 0 || cell.empty() || namesThePointer(cell)) continue;
        addKeys(cell, keys);
    }
    return keys;
}

/// The tags of the controls section of a manual page (".SH CONTROLS" or ".SH STEUERUNG").
std::set<std::string> manKeys(const std::string& text)
{
    std::set<std::string> keys;
    std::istringstream lines(text);
    std::string line;
    bool inControls = false, tag = false;
    while (std::getline(lines, line)) {
        if (line.rfind(".SH", 0) == 0) {
            inControls = line.find("CONTROLS") != std::string::npos || line.find("STEUERUNG") != std::string::npos;
            continue;
        }
        if (!inControls) continue;
        if (line == ".TP") {
            tag = true;
            continue;
        }
        if (!tag) continue;
        // Only the line right after .TP is a tag; the description below it must not be read as
        // keys.
        tag = false;
        if (namesThePointer(line)) continue;
        for (const char* macro : {".BR ", ".B ", ".IR ", ".I "})
            if (line.rfind(macro, 0) == 0) line = line.substr(std::string(macro).size());
        addKeys(line, keys);
    }
    return keys;
}

}  // namespace

TEST(KeyTables, ReadmeAndManualPagesListTheTable)
{
    const std::filesystem::path root = ZELVORA_SOURCE_DIR;
    std::set<std::string> table;
    for (const DocumentedKey& k : documentedKeys()) table.insert(std::string(k.name));
    const struct {
        const char* name;
        std::set<std::string> keys;
    } documents[] = {
        {"README.md", readmeKeys(readFile(root / "README.md"))},
        {"packaging/man/zelvora-demo.1", manKeys(readFile(root / "packaging/man/zelvora-demo.1"))},
        {"packaging/man/de/zelvora-demo.1", manKeys(readFile(root / "packaging/man/de/zelvora-demo.1"))},
    };
    for (const auto& d : documents) {
        // EXPECT rather than ASSERT, so one run lists every mismatch in all the documents.
        for (const std::string& k : table) EXPECT_TRUE(d.keys.count(k)) << d.name << " does not list " << k;
        for (const std::string& k : d.keys) EXPECT_TRUE(table.count(k)) << d.name << " lists " << k << ", which no host takes";
    }
}

}  // namespace zelvora
