// SPDX-License-Identifier: MIT
#include "script/recording_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "script/script_reader.h"

namespace zelvora {

namespace {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// The name of the file beside the target, without mkstemp's six characters.
std::string besidePrefix(const std::string& path) { return folderOf(path) + "/." + nameOf(path) + "."; }

/// Did the operator do anything in this recording (a key but the closing Esc, a press, a tick)?
/// Comments, resizes and pauses alone are nothing of theirs.
bool holdsInput(int fd)
{
    std::string text;
    char bytes[65536];
    ScriptLineCutter cutter;
    for (;;) {
        const ssize_t n = ::read(fd, bytes, sizeof bytes);
        if (n < 0 && errno == EINTR) continue;
        // What cannot be read or cut is kept: better a file too many than one lost.
        if (n < 0) return true;
        std::string_view piece(bytes, std::size_t(n));
        std::string_view line;
        ScriptLineCutter::Result got;
        while ((got = n == 0 ? cutter.end(line) : cutter.cut(piece, line)) == ScriptLineCutter::Result::line) {
            const ScriptLine l = readScriptLine(line);
            using Kind = ScriptLine::Kind;
            if (l.kind == Kind::key && l.code != 27) return true;
            if (l.kind == Kind::press || l.kind == Kind::tickCar || l.kind == Kind::tickSystem || l.kind == Kind::error)
                return true;
            if (n == 0) break;
        }
        if (got == ScriptLineCutter::Result::failed) return true;
        if (n == 0) return false;
    }
}

/// `fahrt.txt` -> `fahrt.gerettet-2026-12-19-0130.txt` beside it (the local time `when`), with
/// `-2`, `-3` ... before the extension where that name is taken.
std::string rescuedName(const std::string& path, std::time_t when)
{
    const std::string name = nameOf(path);
    const std::size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? name.substr(0, dot) : name;
    const std::string extension = hasExtension ? name.substr(dot) : ".txt";
    std::tm local{};
    ::localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M", &local);
    const std::string folder = path.find('/') == std::string::npos ? "" : folderOf(path) == "/" ? "/" : folderOf(path) + "/";
    const std::string base = folder + stem + ".gerettet-" + stamp;
    std::string candidate = base + extension;
    struct stat st {};
    for (int n = 2; ::lstat(candidate.c_str(), &st) == 0 && n < 1000; ++n) candidate = base + "-" + std::to_string(n) + extension;
    return candidate;
}

}  // namespace

RecordingFile::Buffer::Buffer(RecordingFile& file) : file_(file) { setp(bytes_, bytes_ + sizeof bytes_); }

RecordingFile::Buffer::int_type RecordingFile::Buffer::overflow(int_type c)
{
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int RecordingFile::Buffer::sync()
{
    const std::size_t n = std::size_t(pptr() - pbase());
    setp(bytes_, bytes_ + sizeof bytes_);
    if (file_.failed()) return -1;
    return n == 0 || file_.writeAll(bytes_, n) ? 0 : -1;
}

RecordingFile::RecordingFile(std::string path) : path_(std::move(path)) {}

RecordingFile::~RecordingFile()
{
    if (fd_ >= 0) ::close(fd_);
    // A recording never finished (the program leaves on an error) is removed, the target kept as it
    // was. (After a crash, which runs no destructor, it stays beside the target, all but its last
    // event in it.)
    if (!finished_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

int RecordingFile::whyNotWritable() const
{
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return EISDIR;
        if (::access(path_.c_str(), W_OK) != 0) return errno;
        if (!S_ISREG(st.st_mode)) return 0;
    } else if (errno != ENOENT) {
        return errno;
    }
    // A plain file is made beside the target and renamed over it: its folder must take a new file.
    const std::string folder = folderOf(path_);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return errno;
    return 0;
}

bool RecordingFile::open()
{
    // Through a symbolic link the recording replaces the file it leads to, not the link.
    struct stat link {};
    if (::lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* target = ::realpath(path_.c_str(), nullptr)) {
            path_ = target;
            std::free(target);
        }
    }
    struct stat st {};
    const bool exists = ::stat(path_.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) return fail(errno), false;
        return true;
    }
    rescue();
    std::string temporary = besidePrefix(path_) + "XXXXXX";
    fd_ = ::mkstemp(temporary.data());
    if (fd_ < 0) return fail(errno), false;
    temporary_ = temporary;
    ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
    // Held while this run writes, so that another run to the same target does not take the file
    // for one a killed run left behind. The system lets go of it when the process ends.
    ::flock(fd_, LOCK_EX | LOCK_NB);
    // The recording gets the target's permissions, or those of any new file.
    mode_t mode = 0;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd_, mode);
    return true;
}

void RecordingFile::rescue()
{
    const std::string folder = folderOf(path_);
    const std::string prefix = "." + nameOf(path_) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> left;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) left.push_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : left) {
        const std::string path = folder + "/" + name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        // Not a recording of ours; or one another run is writing (it holds the lock), or has just
        // made and not yet locked (written in the last seconds).
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            st.st_mtime > std::time(nullptr) - 2 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        if (!holdsInput(fd)) {
            ::unlink(path.c_str());
        } else {
            const std::string kept = rescuedName(path_, st.st_mtime);
            if (::rename(path.c_str(), kept.c_str()) == 0) rescued_.push_back(kept);
        }
        ::close(fd);
    }
}

bool RecordingFile::writeAll(const char* data, std::size_t size)
{
    if (fd_ < 0) {
        fail(EBADF);
        return false;
    }
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            fail(n < 0 ? errno : EIO);
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

void RecordingFile::fail(int errorNumber)
{
    if (failed()) return;
    error_ = errorNumber ? errorNumber : EIO;
    stream_.setstate(std::ios::badbit);
    if (onFailure) onFailure(error_);
}

bool RecordingFile::replace(const std::string& content)
{
    stream_.flush();
    if (failed()) return false;
    // A terminal or a pipe keeps what it was given.
    if (temporary_.empty()) return fail(ESPIPE), false;
    if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return fail(errno), false;
    return writeAll(content.data(), content.size());
}

bool RecordingFile::replacesAFile() const
{
    struct stat st {};
    return !temporary_.empty() && ::stat(path_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void RecordingFile::discard()
{
    finished_ = true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool RecordingFile::finish()
{
    if (finished_) return !failed();
    finished_ = true;
    stream_.flush();
    if (fd_ >= 0) {
        if (!failed() && !temporary_.empty() && ::fsync(fd_) != 0) fail(errno);
        if (::close(fd_) != 0 && !failed()) fail(errno);
        fd_ = -1;
    }
    if (temporary_.empty()) return !failed();
    if (!failed() && ::rename(temporary_.c_str(), path_.c_str()) != 0) fail(errno);
    if (failed()) ::unlink(temporary_.c_str());
    return !failed();
}

}  // namespace zelvora
