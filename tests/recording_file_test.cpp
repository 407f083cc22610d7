// SPDX-License-Identifier: MIT
// A recording replaces its target only when complete, and tells its first failure once.
#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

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
    EXPECT_EQ(file.whyNotWritable(), 0);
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
        EXPECT_EQ(file.whyNotWritable(), 0);
    }
    EXPECT_EQ(folder.entries(), 0u);
    RecordingFile missing((folder.path / "no" / "such.txt").string());
    EXPECT_NE(missing.whyNotWritable(), 0);
    RecordingFile folderItself(folder.path.string());
    EXPECT_NE(folderItself.whyNotWritable(), 0);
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

// What killed runs left beside the target: one with a drive in it is kept under a name of its own
// (a second one of the same minute beside it), one with nothing done in it goes, and the file of a
// run still writing is left alone.
TEST(RecordingFile, KeepsWhatKilledRunsLeft)
{
    Folder folder;
    const std::string target = (folder.path / "fahrt.txt").string();
    std::ofstream(target) << "precious\n";
    RecordingFile running(target);
    ASSERT_TRUE(running.open());
    running.stream() << "key 32\n" << std::flush;
    // Its file as old as a killed run's: only its lock tells it apart.
    for (const auto& e : std::filesystem::directory_iterator(folder.path))
        if (e.path().filename().string().rfind(".fahrt.txt.", 0) == 0)
            std::filesystem::last_write_time(e.path(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    const auto left = [&](const char* name, const char* text) {
        const auto path = folder.path / name;
        std::ofstream(path) << text;
        const auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
        std::filesystem::last_write_time(path, when);
    };
    left(".fahrt.txt.aaaaaa", "# recorded\nresize 17280\nadvance 40\nkey 32\nadvance 900\n");
    left(".fahrt.txt.bbbbbb", "# recorded\nresize 17280\nadvance 40\nkey 37\n");
    left(".fahrt.txt.cccccc", "# recorded\nresize 17280\nadvance 4000\nkey 27\n");
    left(".fahrt.txt.toolong", "key 32\n");  // not a name a run makes
    std::ofstream(folder.path / ".fahrt.txt.dddddd") << "# recorded\n";  // a run that has just begun

    RecordingFile next(target);
    ASSERT_TRUE(next.open());
    ASSERT_EQ(next.rescued().size(), 2u);
    std::vector<std::string> texts;
    for (const std::string& kept : next.rescued()) {
        const std::string name = std::filesystem::path(kept).filename().string();
        EXPECT_EQ(name.rfind("fahrt.gerettet-", 0), 0u) << name;
        EXPECT_EQ(name.substr(name.size() - 4), ".txt") << name;
        texts.push_back(folder.text(name));
    }
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts[0], "# recorded\nresize 17280\nadvance 40\nkey 32\nadvance 900\n");
    EXPECT_EQ(texts[1], "# recorded\nresize 17280\nadvance 40\nkey 37\n");
    EXPECT_NE(next.rescued()[0], next.rescued()[1]);
    EXPECT_FALSE(std::filesystem::exists(folder.path / ".fahrt.txt.cccccc")) << "nothing done in it: removed";
    EXPECT_TRUE(std::filesystem::exists(folder.path / ".fahrt.txt.toolong"));
    EXPECT_TRUE(std::filesystem::exists(folder.path / ".fahrt.txt.dddddd"));
    // The run still writing keeps its file, and finishes as it would have.
    running.stream() << "key 27\n" << std::flush;
    EXPECT_TRUE(running.finish());
    EXPECT_EQ(folder.text("fahrt.txt"), "key 32\nkey 27\n");
    next.discard();
    EXPECT_EQ(folder.text("fahrt.txt"), "key 32\nkey 27\n") << "a discarded recording replaces nothing";
}

}  // namespace zelvora
