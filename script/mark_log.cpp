// SPDX-License-Identifier: MIT
#include "script/mark_log.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include "script/json_writer.h"
#include "script/printable.h"

namespace zelvora {

std::string MarkLog::temporaryFolder()
{
    const char* dir = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset; otherwise the file's path would start at the root folder.
    return dir && *dir ? dir : "/tmp";
}

namespace {

/// A temporary file that no name leads to: made without one where the system can, else named and
/// unlinked at once.
std::FILE* anonymousFile()
{
#ifdef _WIN32
    return std::tmpfile();
#else
    const std::string dir = MarkLog::temporaryFolder();
    int fd = -1;
#ifdef O_TMPFILE
    // Not every file system supports this flag. Where the open fails, `fd` stays negative and the
    // named way below is tried.
    fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
    if (fd < 0) {
        std::string name = dir + "/zelvora-marks.XXXXXX";
        // mkstemp writes the name it chose over the six X's in place, so the unlink below removes
        // the right file.
        fd = ::mkstemp(name.data());
        if (fd < 0) return nullptr;
        ::unlink(name.c_str());
    }
    std::FILE* f = ::fdopen(fd, "w+b");
    if (!f) {
        // close() may change errno, and spill() still reports the reason fdopen failed.
        const int e = errno;
        ::close(fd);
        errno = e;
    }
    return f;
#endif
}

}  // namespace

MarkLog::~MarkLog()
{
    if (spilled_) std::fclose(spilled_);
}

void MarkLog::add(const Mark& m)
{
    // After a failure, marks are ignored until clear() or drainTo() resets it.
    if (failure_ != Failure::none) return;
    // The comma goes before a mark, and `any_` outlives a spill: the text after a spill starts
    // with its own comma, so file and memory join into one list.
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
    // With the default budget this spills in pieces of 8 MiB or slightly more. 31 of them fit in
    // 256 MiB; the 32nd fits only if every piece was exactly 8 MiB.
    if (std::int64_t(pending_.size()) >= std::min<std::int64_t>(memoryBytes, budget_)) spill();
}

void MarkLog::fail(Failure why, int error)
{
    failure_ = why;
    error_ = error;
    // What was kept is of no use now: the memory and the disk are given back at once.
    pending_.clear();
    // clear() alone would keep the capacity.
    pending_.shrink_to_fit();
    if (spilled_) std::fclose(spilled_);
    spilled_ = nullptr;
    spilledBytes_ = 0;
}

void MarkLog::spill()
{
    // Checked before writing, so the file never holds more than the budget.
    if (spilledBytes_ + std::int64_t(pending_.size()) > budget_) return fail(Failure::overBudget, 0);
    // A failure that sets no errno is then recorded as 0, which failureText() puts in words of its
    // own.
    errno = 0;
    if (!spilled_) spilled_ = anonymousFile();
    if (!spilled_) return fail(Failure::cannotSpill, errno);
    // Without the flush, a full disk could go unnoticed until a later call, after the text in
    // memory was dropped.
    if (std::fwrite(pending_.data(), 1, pending_.size(), spilled_) != pending_.size() || std::fflush(spilled_) != 0)
        return fail(Failure::cannotSpill, errno);
    spilledBytes_ += std::int64_t(pending_.size());
    pending_.clear();
}

std::string MarkLog::failureText(Language language) const
{
    switch (failure_) {
    case Failure::none: return "";
    case Failure::overBudget:
        return fill(tr(language, trNoop("die seit der letzten Zustandszeile gezeichneten Marken übersteigen %1 MiB, "
                                        "mehr wird für die nächste nicht aufbewahrt (eine Zustandszeile dazwischen "
                                        "gibt sie frei)")),
                    {std::to_string(budget_ >> 20)});
    case Failure::cannotSpill:
        // The system's own words for why the file failed.
        return fill(tr(language, trNoop("die Marken für die nächste Zustandszeile lassen sich nicht aufbewahren: In den "
                                        "temporären Ordner „%1“ lässt sich nicht schreiben (%2)")),
                    {printable(temporaryFolder(), 200),
                     error_ ? std::strerror(error_) : tr(language, trNoop("keine temporäre Datei"))});
    }
    return "";
}

void MarkLog::clear()
{
    // Passing `none` uses fail() just to release the memory and the file.
    fail(Failure::none, 0);
    any_ = false;
}

void MarkLog::drainTo(std::ostream& out)
{
    // The file holds the older marks, so it goes out before `pending_`.
    if (spilled_) {
        // Besides going back to the start, this is the repositioning C requires between writing
        // and reading one stream.
        std::rewind(spilled_);
        char buf[1 << 16];
        std::int64_t left = spilledBytes_;
        while (left > 0) {
            const std::size_t n = std::fread(buf, 1, std::size_t(std::min<std::int64_t>(left, sizeof buf)), spilled_);
            if (n == 0) break;
            out.write(buf, std::streamsize(n));
            left -= std::int64_t(n);
        }
        std::fclose(spilled_);
        spilled_ = nullptr;
        spilledBytes_ = 0;
    }
    out << pending_;
    pending_.clear();
    any_ = false;
    failure_ = Failure::none;
    error_ = 0;
}

}  // namespace zelvora
