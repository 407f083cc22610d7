// SPDX-License-Identifier: MIT
#pragma once

// A small JSON writer for the script driver's state lines: objects, arrays, numbers and strings,
// with the commas placed for it. Floats are written as the shortest text that reads back to the
// same value, a single-precision value as that single-precision value.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_text.h"

namespace zelvora {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }

    JsonWriter& key(std::string_view name)
    {
        separate();
        quoted(name);
        out_ += ':';
        afterKey_ = true;
        return *this;
    }

    JsonWriter& value(bool b) { return raw(b ? "true" : "false"); }
    JsonWriter& value(std::int64_t n) { return raw(std::to_string(n)); }
    JsonWriter& value(int n) { return value(std::int64_t(n)); }
    JsonWriter& value(std::uint32_t n) { return value(std::int64_t(n)); }
    JsonWriter& value(float v) { return shortest(v); }
    JsonWriter& value(double v) { return shortest(v); }
    // Without this a string literal would take the bool overload.
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(const std::string& text) { return value(std::string_view(text)); }
    JsonWriter& value(std::string_view text)
    {
        separate();
        quoted(text);
        return *this;
    }

    /// Text that is already JSON, as one value.
    JsonWriter& raw(std::string_view json)
    {
        separate();
        out_ += json;
        return *this;
    }

private:
    JsonWriter& open(char c)
    {
        separate();
        out_ += c;
        first_.push_back(true);
        return *this;
    }
    JsonWriter& close(char c)
    {
        out_ += c;
        first_.pop_back();
        return *this;
    }
    void separate()
    {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (first_.empty()) return;
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
    template <typename T>
    JsonWriter& shortest(T v)
    {
        return raw(formatShortest(v));
    }
    void quoted(std::string_view text)
    {
        out_ += '"';
        for (char c : text) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out_ += buf;
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }

    std::string& out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

}  // namespace zelvora
