#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/file_replace.h"

namespace fs = std::filesystem;

namespace {

struct TempFolder {
    fs::path path;
    TempFolder() {
        path = fs::temp_directory_path() / ("brimolax-replace-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() { fs::remove_all(path); }
    std::string file(const char* name) const { return (path / name).string(); }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {})); }
};

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

}  // namespace

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
    TempFolder folder;
    const std::string path = folder.file("a.bin");
    EXPECT_EQ(replaceFile(path, "first"), "");
    EXPECT_EQ(contents(path), "first");
    chmod(path.c_str(), 0640);
    EXPECT_EQ(replaceFile(path, "second!"), "");
    EXPECT_EQ(contents(path), "second!");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(folder.entries(), 1u);  // no temporary file left
}

TEST(ReplaceFile, WritesThroughASymbolicLink) {
    TempFolder folder;
    const std::string target = folder.file("target.bin");
    const std::string link = folder.file("link.bin");
    put(target, "old");
    fs::create_symlink(target, link);
    EXPECT_EQ(replaceFile(link, "new"), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(target), "new");
}

TEST(ReplaceFile, FailuresGiveAReasonAndLeaveNoTrace) {
    TempFolder folder;
    fs::create_directories(folder.path / "taken");
    EXPECT_NE(replaceFile(folder.file("taken"), "x"), "");
    EXPECT_TRUE(fs::is_directory(folder.path / "taken"));
    EXPECT_NE(replaceFile(folder.file("missing/a.bin"), "x"), "");
    EXPECT_NE(replaceFile("", "x"), "");
    EXPECT_EQ(folder.entries(), 1u);
}

TEST(ReplaceFile, AFullDiskLeavesTheEarlierFileIntact) {
    TempFolder folder;
    const std::string path = folder.file("kept.bin");
    put(path, "earlier");
    // A file size limit fails the write as a full disk would, for any user.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous {};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit limited = previous;
    limited.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &limited);
    const std::string big(1000, 'z');
    const std::string reason = replaceFile(path, big);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(reason, path + ": File too large");
    EXPECT_EQ(contents(path), "earlier");
    EXPECT_EQ(folder.entries(), 1u);
}
