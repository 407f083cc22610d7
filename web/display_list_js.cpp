// SPDX-License-Identifier: MIT
// Writes the display list's numbers as the page's JavaScript constants, at build time, from their
// one definition in draw/display_list.h: the ops, pictures, layers, font roles, flags, the colour
// that is none and how far apart the page finds commands, layers and changed rectangles. The page's
// painter reads the list by these names only. A name missing below for a value of the list is an
// error at compile time. Usage (under node): display_list_js OUT.js

#include <cstdio>

#include "draw/display_list.h"

#pragma clang diagnostic error "-Wswitch"

namespace {

using namespace zelvora::draw;

#define NAME(e) \
    case e: return #e

constexpr const char* nameOf(Op op)
{
    using enum Op;
    switch (op) {
        NAME(fillRect);
        NAME(ellipse);
        NAME(line);
        NAME(text);
        NAME(picture);
        NAME(pushClip);
        NAME(popClip);
        NAME(roundedRect);
    }
    return nullptr;
}

constexpr const char* nameOf(PictureId id)
{
    using enum PictureId;
    switch (id) {
        NAME(car);
        NAME(logoBitmap);
        NAME(logoSvg);
        NAME(fieldLayer);
        NAME(mapMarks);
    }
    return nullptr;
}

constexpr const char* nameOf(LayerId id)
{
    using enum LayerId;
    switch (id) {
        NAME(scene);
        NAME(field);
        NAME(car);
        NAME(map);
        NAME(mapMarks);
    }
    return nullptr;
}

constexpr const char* nameOf(FontRole role)
{
    using enum FontRole;
    switch (role) {
        NAME(panel);
        NAME(panelBold);
        NAME(title);
        NAME(help);
    }
    return nullptr;
}

constexpr const char* nameOf(Flag flag)
{
    switch (flag) {
        NAME(antialiased);
        NAME(anchorRight);
        NAME(bold);
    }
    return nullptr;
}

#undef NAME

/// Every value of `E` below `limit` that has a name, as a frozen object of that name.
template <class E>
void group(std::FILE* out, const char* name, std::uint32_t limit)
{
    std::fprintf(out, "const %s = Object.freeze({", name);
    const char* separator = " ";
    for (std::uint32_t value = 0; value < limit; ++value) {
        if (const char* n = nameOf(E(value))) {
            std::fprintf(out, "%s%s: %u", separator, n, unsigned(value));
            separator = ", ";
        }
    }
    std::fprintf(out, " });\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: display_list_js OUT.js\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Generated at build time from draw/display_list.h (web/display_list_js.cpp): the display\n"
                      "// list's numbers, by which the page reads the list from the WebAssembly memory.\n"
                      "\"use strict\";\n/* exported Op PictureId LayerId FontRole Flag noColour commandBytes layerBytes changedBytes */\n");
    group<Op>(out, "Op", 256);
    group<PictureId>(out, "PictureId", 256);
    group<LayerId>(out, "LayerId", layerCount);
    group<FontRole>(out, "FontRole", fontRoleCount);
    group<Flag>(out, "Flag", 1u << 16);
    std::fprintf(out, "const noColour = %u;\n", unsigned(noColour));
    std::fprintf(out, "const commandBytes = %zu, layerBytes = %zu, changedBytes = %zu;\n", sizeof(Command), sizeof(Layer),
                 sizeof(DeviceRect));
    return std::fclose(out) == 0 ? 0 : 1;
}
