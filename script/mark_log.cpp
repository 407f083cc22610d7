// SPDX-License-Identifier: MIT
#include "script/mark_log.h"

#include <algorithm>

#include "script/json_writer.h"

namespace zelvora {

namespace {
constexpr std::size_t spillAt = 8u << 20;
}

MarkLog::~MarkLog()
{
    if (spilled_) std::fclose(spilled_);
}

void MarkLog::add(const Mark& m)
{
    if (any_) pending_ += ',';
    any_ = true;
    JsonWriter w(pending_);
    w.beginObject();
    if (m.kind == Mark::Kind::Point) {
        w.key("type").value("point").key("x").value(m.x1).key("y").value(m.y1);
    } else {
        w.key("type").value("line").key("x1").value(m.x1).key("y1").value(m.y1);
        w.key("x2").value(m.x2).key("y2").value(m.y2);
    }
    w.key("color").value(m.color).endObject();
    if (pending_.size() >= spillAt && !spillBroken_) spill();
}

void MarkLog::spill()
{
    // Without a temporary file, or when one cannot be written, the marks simply stay in memory.
    if (!spilled_) spilled_ = std::tmpfile();
    if (!spilled_ || std::fwrite(pending_.data(), 1, pending_.size(), spilled_) != pending_.size()) {
        spillBroken_ = true;
        return;
    }
    spilledBytes_ += pending_.size();
    pending_.clear();
}

void MarkLog::drainTo(std::ostream& out)
{
    if (spilled_) {
        std::rewind(spilled_);
        char buf[1 << 16];
        std::size_t left = spilledBytes_;
        while (left > 0) {
            const std::size_t n = std::fread(buf, 1, std::min(left, sizeof buf), spilled_);
            if (n == 0) break;
            out.write(buf, std::streamsize(n));
            left -= n;
        }
        std::fclose(spilled_);
        spilled_ = nullptr;
        spilledBytes_ = 0;
    }
    spillBroken_ = false;
    out << pending_;
    pending_.clear();
    any_ = false;
}

}  // namespace zelvora
