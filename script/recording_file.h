// SPDX-License-Identifier: MIT
#pragma once

// Where a recording goes on disk. It never destroys what was there and never claims a success it
// did not have: the lines are written to a new file beside the target, each handed to the system as
// soon as the recorder flushes it (a crash of the program loses at most the last event), and only a
// complete recording, synced to the disk, is renamed over the target. A target that is not a plain
// file (a terminal, a pipe, /dev/null) is written to directly. The first write that fails is told
// at once through `onFailure`; the file beside the target is then removed and the target kept.
// Nothing is created before open().
//
// A run that was killed (SIGKILL, a crash, a power cut) leaves its file beside the target. The
// next recording to that target finds it and keeps it beside the target under a name a person
// understands, `fahrt.gerettet-2026-12-19-0130.txt` (the time it was last written), where it held
// anything the operator did; one that held nothing of theirs is removed. A file beside the target
// that another run is still writing (it holds a lock on it, or has just made it) is left alone.

#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace zelvora {

class RecordingFile {
public:
    /// `path` as the bytes the file system takes.
    explicit RecordingFile(std::string path);
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    /// Could a recording be written to the path? Creates nothing; answers the system's error number
    /// where not (0 where it could).
    [[nodiscard]] int whyNotWritable() const;
    /// Creates the file the lines go to; answers false, with error(), where it cannot.
    bool open();
    /// The lines; a failed write sets the stream's badbit.
    [[nodiscard]] std::ostream& stream() { return stream_; }
    /// Replaces everything written so far with `content` (a drive written anew after going back).
    /// Only a file beside the target can be rewritten; answers false, with error(), where it cannot.
    bool replace(const std::string& content);
    /// Puts a complete recording in place; answers false, with error(), where anything failed.
    bool finish();
    /// Puts nothing in place: the file beside the target goes, an existing target stays as it was
    /// (a drive in which the operator did nothing never replaces a recording).
    void discard();
    /// Would finish() replace an existing file?
    [[nodiscard]] bool replacesAFile() const;
    /// The recordings of killed runs that open() found and kept, by their new paths.
    [[nodiscard]] const std::vector<std::string>& rescued() const { return rescued_; }

    /// Called once, at the first failure, with the system's error number.
    std::function<void(int errorNumber)> onFailure;
    [[nodiscard]] bool failed() const { return error_ != 0; }
    [[nodiscard]] int error() const { return error_; }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(RecordingFile& file);
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        RecordingFile& file_;
        char bytes_[4096];
    };
    bool writeAll(const char* data, std::size_t size);
    void fail(int errorNumber);
    /// Finds and keeps what killed runs left beside the target.
    void rescue();

    std::string path_;
    std::string temporary_;  ///< the file beside the target ("" when writing to it directly)
    int fd_ = -1;
    int error_ = 0;
    bool finished_ = false;
    std::vector<std::string> rescued_;
    Buffer buffer_{*this};
    std::ostream stream_{&buffer_};
};

}  // namespace zelvora
