// SPDX-License-Identifier: MIT
// A recording replaces its target only when complete, and tells its first failure once.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "script/recording_file.h"

namespace zelvora {

namespace {

struct Folder {
    Folder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "zelvora-recording.XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~Folder() { std::filesystem::remove_all(path); }
    [[nodiscard]] std::string text(const std::string& name) const
    {
        std::ifstream in(path / name);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    [[nodiscard]] std::size_t entries() const
    {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(path)) ++n;
        return n;
    }
    std::filesystem::path path;
};

}  // namespace

TEST(RecordingFile, ReplacesTheTargetOnlyWhenComplete)
{
    Folder folder;
    const std::string target = (folder.path / "drive.txt").string();
    std::ofstream(target) << "precious\n";
    RecordingFile file(target);
    EXPECT_EQ(file.whyNotWritable(), "");
    ASSERT_TRUE(file.open());
    file.stream() << "key 32\n" << std::flush;
    EXPECT_EQ(folder.text("drive.txt"), "precious\n");
    EXPECT_EQ(folder.entries(), 2u);  // the target and the recording beside it
    file.stream() << "key 27\n" << std::flush;
    EXPECT_TRUE(file.finish());
    EXPECT_EQ(folder.text("drive.txt"), "key 32\nkey 27\n");
    EXPECT_EQ(folder.entries(), 1u);
}

TEST(RecordingFile, NothingIsCreatedBeforeOpen)
{
    Folder folder;
    {
        RecordingFile file((folder.path / "new.txt").string());
        EXPECT_EQ(file.whyNotWritable(), "");
    }
    EXPECT_EQ(folder.entries(), 0u);
    RecordingFile missing((folder.path / "no" / "such.txt").string());
    EXPECT_NE(missing.whyNotWritable(), "");
    RecordingFile folderItself(folder.path.string());
    EXPECT_NE(folderItself.whyNotWritable(), "");
}

// A full device: the first write fails, is told once, and the recording is not a success.
TEST(RecordingFile, AFullDiskIsToldOnce)
{
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    RecordingFile file("/dev/full");
    int told = 0, error = 0;
    file.onFailure = [&](int e) {
        ++told;
        error = e;
    };
    ASSERT_TRUE(file.open());
    file.stream() << "key 32\n" << std::flush;
    file.stream() << "key 27\n" << std::flush;
    EXPECT_FALSE(file.stream());
    EXPECT_FALSE(file.finish());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(error, ENOSPC);
}

// A recording given up (the program leaves on an error) leaves the target as it was, and nothing
// beside it.
TEST(RecordingFile, AnUnfinishedRecordingLeavesNothing)
{
    Folder folder;
    const std::string target = (folder.path / "drive.txt").string();
    std::ofstream(target) << "precious\n";
    {
        RecordingFile file(target);
        ASSERT_TRUE(file.open());
        file.stream() << "key 32\n" << std::flush;
    }
    EXPECT_EQ(folder.text("drive.txt"), "precious\n");
    EXPECT_EQ(folder.entries(), 1u);
}

}  // namespace zelvora
