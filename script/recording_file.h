// SPDX-License-Identifier: MIT
#pragma once

// Where a recording goes on disk. It never destroys what was there and never claims a success it
// did not have: the lines are written to a new file beside the target, each handed to the system as
// soon as the recorder flushes it (a crash of the program loses at most the last event), and only a
// complete recording, synced to the disk, is renamed over the target. A target that is not a plain
// file (a terminal, a pipe, /dev/null) is written to directly. The first write that fails is told
// at once through `onFailure`; the file beside the target is then removed and the target kept.
// Nothing is created before open().

#include <functional>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

namespace zelvora {

class RecordingFile {
public:
    /// `path` as the bytes the file system takes.
    explicit RecordingFile(std::string path);
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    /// Could a recording be written to the path? Creates nothing; answers the reason where not ("").
    [[nodiscard]] std::string whyNotWritable() const;
    /// Creates the file the lines go to; answers false, with error(), where it cannot.
    bool open();
    /// The lines; a failed write sets the stream's badbit.
    [[nodiscard]] std::ostream& stream() { return stream_; }
    /// Replaces everything written so far with `content` (a drive written anew after going back).
    /// Only a file beside the target can be rewritten; answers false, with error(), where it cannot.
    bool replace(const std::string& content);
    /// Puts a complete recording in place; answers false, with error(), where anything failed.
    bool finish();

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

    std::string path_;
    std::string temporary_;  ///< the file beside the target ("" when writing to it directly)
    int fd_ = -1;
    int error_ = 0;
    bool finished_ = false;
    Buffer buffer_{*this};
    std::ostream stream_{&buffer_};
};

}  // namespace zelvora
