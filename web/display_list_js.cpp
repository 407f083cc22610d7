// SPDX-License-Identifier: MIT
// Writes the display list's numbers as the page's JavaScript constants, at build time, from their
// one definition in draw/display_list.h: the ops, pictures, layers, font roles, flags, the colour
// that is none, the face the page ships for each font role, how far apart the page finds commands, layers and changed rectangles, and where
// each field lies inside them and inside the place of a list (web/page_list.h). The page's painter
// reads the list by these names only. A name missing below for a value of the list, or a field
// missing, moved or of another size, is an error at compile time.
// Usage (under node): display_list_js OUT.js

#include <cstddef>
#include <cstdio>
#include <type_traits>

#include "draw/display_list.h"
#include "web/page_list.h"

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

/// A field of a record as the page reads it: a 32-bit word, or a double.
struct Field {
    const char* name;
    std::size_t offset, size;
    bool isDouble;
};
#define FIELD(S, f) \
    Field { #f, offsetof(S, f), sizeof(S::f), std::is_same_v<decltype(S::f), double> }

constexpr Field commandFields[] = {
    FIELD(Command, op), FIELD(Command, flags), FIELD(Command, fill), FIELD(Command, line), FIELD(Command, ref),
    FIELD(Command, bytes), FIELD(Command, role), FIELD(Command, reach), FIELD(Command, x), FIELD(Command, y),
    FIELD(Command, w), FIELD(Command, h), FIELD(Command, pen), FIELD(Command, scale), FIELD(Command, spacing),
    FIELD(Command, ascent), FIELD(Command, drawnW), FIELD(Command, drawnH),
};
constexpr Field layerFields[] = {
    FIELD(Layer, id), FIELD(Layer, first), FIELD(Layer, count), FIELD(Layer, revision), FIELD(Layer, keptIn),
    FIELD(Layer, resample), FIELD(Layer, background), FIELD(Layer, spare), FIELD(Layer, x), FIELD(Layer, y),
    FIELD(Layer, w), FIELD(Layer, h),
};
constexpr Field changedFields[] = {
    FIELD(DeviceRect, x), FIELD(DeviceRect, y), FIELD(DeviceRect, w), FIELD(DeviceRect, h), FIELD(DeviceRect, layer),
};
using zelvora::PageList;
constexpr Field listFields[] = {
    FIELD(PageList, commands), FIELD(PageList, commandCount), FIELD(PageList, layers), FIELD(PageList, layerCount),
    FIELD(PageList, strings), FIELD(PageList, stringBytes), FIELD(PageList, marks), FIELD(PageList, markCount),
    FIELD(PageList, changed), FIELD(PageList, changedCount), FIELD(PageList, deviceWidth),
    FIELD(PageList, deviceHeight), FIELD(PageList, glides), FIELD(PageList, spare), FIELD(PageList, spare1),
    FIELD(PageList, spare2), FIELD(PageList, glideX), FIELD(PageList, glideY),
};

#undef FIELD

/// Whether `fields` name every byte of `S` in their order, each a 32-bit word or a double: a field
/// added, left out, moved or given another size makes this false.
template <class S, std::size_t N>
constexpr bool coversAll(const Field (&fields)[N])
{
    std::size_t next = 0;
    for (const Field& f : fields) {
        if (f.offset != next || f.size != (f.isDouble ? 8 : 4)) return false;
        next += f.size;
    }
    return next == sizeof(S);
}
static_assert(coversAll<Command>(commandFields), "every field of a command is written for the page");
static_assert(coversAll<Layer>(layerFields), "every field of a layer is written for the page");
static_assert(coversAll<DeviceRect>(changedFields), "every field of a changed rectangle is written for the page");
static_assert(coversAll<PageList>(listFields), "every field of a list's place is written for the page");

/// Where each field lies in its record, in units of its own size: a word's index in a Uint32Array
/// or an Int32Array from the record's first byte over 4, a double's in a Float64Array from its
/// first byte over 8.
template <std::size_t N>
void fields(std::FILE* out, const char* name, const Field (&record)[N])
{
    std::fprintf(out, "const %s = Object.freeze({", name);
    const char* separator = " ";
    for (const Field& f : record) {
        std::fprintf(out, "%s%s: %zu", separator, f.name, f.offset / f.size);
        separator = ", ";
    }
    std::fprintf(out, " });\n");
}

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
                      "// list's numbers and fields, by which the page reads the list from the WebAssembly memory.\n"
                      "\"use strict\";\n/* exported Op PictureId LayerId FontRole Flag noColour commandBytes layerBytes changedBytes CommandField LayerField "
                      "ChangedField ListField roleFaces */\n");
    group<Op>(out, "Op", 256);
    group<PictureId>(out, "PictureId", 256);
    group<LayerId>(out, "LayerId", layerCount);
    group<FontRole>(out, "FontRole", fontRoleCount);
    group<Flag>(out, "Flag", 1u << 16);
    std::fprintf(out, "const noColour = %u;\n", unsigned(noColour));
    std::fprintf(out, "const roleFaces = Object.freeze([\"\"");
    for (std::uint32_t role = 1; role < fontRoleCount; ++role) {
        const std::string_view face = familyOf(FontRole(role)).shipped;
        std::fprintf(out, ", \"%.*s\"", int(face.size()), face.data());
    }
    std::fprintf(out, "]);\n");
    std::fprintf(out, "const commandBytes = %zu, layerBytes = %zu, changedBytes = %zu;\n", sizeof(Command), sizeof(Layer),
                 sizeof(DeviceRect));
    fields(out, "CommandField", commandFields);
    fields(out, "LayerField", layerFields);
    fields(out, "ChangedField", changedFields);
    fields(out, "ListField", listFields);
    return std::fclose(out) == 0 ? 0 : 1;
}
