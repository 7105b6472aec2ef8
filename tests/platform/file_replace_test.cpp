/*
 * Checks on a real folder that output files are replaced whole or left as they were. Each test
 * works in a folder of its own, and the number of entries afterwards shows whether a temporary
 * file stayed behind. The functions under test answer with text: empty for success, otherwise the
 * path and the reason. A file size limit or a signal is tried in a forked child, so that it does
 * not hit the test runner, and the parent then looks at what is on disk.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_replace.h"
#include "platform/printable_text.h"

namespace fs = std::filesystem;

namespace {

class FileReplace : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs going on side by side out of each other's
        // folders.
        dir_ = fs::temp_directory_path() / ("brimolax-replace-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a folder of the same name, whose files would upset
        // the entry counts.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Counts the top level only: a subfolder is one entry, whatever it holds.
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }
    static std::string contents(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const std::string& file, const std::string& text) { std::ofstream(file) << text; }
    // Keeps the permission, set-id and sticky bits and drops the file type. The status starts
    // zeroed, so a file that can't be read gives 0.
    static mode_t modeOf(const std::string& file) {
        struct stat status = {};
        ::stat(file.c_str(), &status);
        return status.st_mode & 07777;
    }

    fs::path dir_;
};

TEST_F(FileReplace, NewFileGetsTheUmaskModeAndAnOldFileKeepsItsMode) {
    // A new file asks for 0666, and 0666 without the bits of 027 is 0640.
    const mode_t saved = ::umask(027);
    EXPECT_EQ(replaceFile(path("new.csv"), "a,b\n"), "");
    ::umask(saved);
    EXPECT_EQ(contents(path("new.csv")), "a,b\n");
    EXPECT_EQ(modeOf(path("new.csv")), 0640u);

    // Under the common umask 022 a file made afresh would get 0644, so 0600 and 0664 show that the
    // mode is really carried over from the old file.
    for (const mode_t mode : {mode_t(0644), mode_t(0600), mode_t(0664)}) {
        // The old text is the longer one, so a tail of it would show if the file were overwritten
        // without being cut.
        write(path("old.csv"), "old contents that are longer");
        ::chmod(path("old.csv").c_str(), mode);
        EXPECT_EQ(replaceFile(path("old.csv"), "new"), "");
        EXPECT_EQ(contents(path("old.csv")), "new");
        EXPECT_EQ(modeOf(path("old.csv")), mode);
    }
    EXPECT_EQ(entries(), 2u);  // no temporary file left
}

TEST_F(FileReplace, SymlinksAreWrittenThrough) {
    fs::create_directories(dir_ / "real");
    write(path("real/table.csv"), "old");
    ::chmod(path("real/table.csv").c_str(), 0644);
    // A relative target counts from the folder of the link, not from the working directory of the
    // process.
    fs::create_symlink("real/table.csv", dir_ / "link.csv");    // relative
    fs::create_symlink(dir_ / "link.csv", dir_ / "chain.csv");  // a link to a link
    // The target does not exist yet but its folder does, so writing through the link has to create
    // the file.
    fs::create_symlink("real/later.csv", dir_ / "dangling.csv");

    EXPECT_EQ(replaceFile(path("chain.csv"), "new"), "");
    EXPECT_TRUE(fs::is_symlink(dir_ / "chain.csv"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.csv"));
    EXPECT_EQ(contents(path("real/table.csv")), "new");
    EXPECT_EQ(modeOf(path("real/table.csv")), 0644u);

    EXPECT_EQ(replaceFile(path("dangling.csv"), "made"), "");
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.csv"));
    EXPECT_EQ(contents(path("real/later.csv")), "made");
    // The folder real and the three links; the two tables lie one level down and are not counted.
    EXPECT_EQ(entries(), 4u);
}

// Both the up-front check and the replacement refuse, with one line naming the path and
// the reason, and leave what is there alone.
TEST_F(FileReplace, RefusesWhatCannotBeReplaced) {
    fs::create_directories(dir_ / "folder");
    // Opening a pipe for writing waits until a reader comes, so the type has to be found out
    // without a plain open, or the test would hang.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
    fs::create_symlink("pipe", dir_ / "to-pipe");
    // The reason needs to occur somewhere in the message. An empty one is found in every text, so
    // for that case only the path and the single line are checked.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {path("missing/t.csv"), "No such file or directory"},
        {path("folder"), "Is a directory"},
        {path("folder/"), "Is a directory"},
        {path("pipe"), "not a regular file"},
        {path("to-pipe"), "not a regular file"},
        {"/dev/null", "not a regular file"},
        {"/proc/brimolax.csv", ""},  // no file can be made there, whoever runs the test
        {path("bad\nname/t.csv"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        for (const std::string& problem : {checkOutputFile(c.path), replaceFile(c.path, "x")}) {
            // rfind with position 0 asks whether the text begins so. The path is expected in its
            // printable form, where a line break is a backslash and an n; that is why the message
            // stays on one line even for the last case.
            EXPECT_EQ(problem.rfind(printableText(c.path) + ": ", 0), 0u) << problem;
            EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
            EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
        }
    }
    EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "to-pipe"));
    EXPECT_EQ(entries(), 3u);
    EXPECT_EQ(checkOutputFile(path("fine.csv")), "");
    EXPECT_EQ(entries(), 3u);  // the check leaves nothing behind
}

// A write that fails half way (here the file size limit, as a full disk would) keeps
// the old file and leaves no temporary file.
TEST_F(FileReplace, FailedWriteKeepsTheOldFile) {
    write(path("t.csv"), "old");
    const pid_t child = ::fork();
    if (child == 0) {
        // By default this signal ends the process when the limit is passed. Ignored, it lets the
        // write fail with an error that replaceFile can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The hard limit is lowered as well, and an ordinary process can't raise that again; a
        // further reason for doing this in a child.
        const rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::string problem = replaceFile(path("t.csv"), std::string(100000, 'x'));
        ::_exit(problem == path("t.csv") + ": File too large" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A failed expectation inside the child would not reach the parent's results, so the child
    // compares the message itself and passes the outcome on as its exit status.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(contents(path("t.csv")), "old");
    EXPECT_EQ(entries(), 1u);
}

// Files written together are renamed only when every one is complete: a write that
// fails on the last keeps the first as it was too.
TEST_F(FileReplace, FilesWrittenTogetherAreAllReplacedOrNone) {
    write(path("t.csv"), "old table");
    write(path("g.png"), "old picture");
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The table is far below the 4096 bytes and is written in full before the picture fails,
        // yet it must not have taken its place.
        const std::string problem =
            replaceFiles({{path("t.csv"), "new table"}, {path("g.png"), std::string(100000, 'x')}});
        ::_exit(problem == path("g.png") + ": File too large" ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(contents(path("t.csv")), "old table");
    EXPECT_EQ(contents(path("g.png")), "old picture");
    EXPECT_EQ(entries(), 2u);

    EXPECT_EQ(replaceFiles({{path("t.csv"), "new table"}, {path("g.png"), "new picture"}}), "");
    EXPECT_EQ(contents(path("t.csv")), "new table");
    EXPECT_EQ(contents(path("g.png")), "new picture");
    EXPECT_EQ(entries(), 2u);

    // Gives t.csv a second name, so that the same file is asked for twice under paths that differ
    // as text.
    fs::create_symlink("t.csv", dir_ / "link.csv");
    EXPECT_EQ(replaceFiles({{path("t.csv"), "a"}, {path("link.csv"), "b"}}), path("link.csv") + ": named twice");
    // The clash is found before anything is replaced: neither "a" nor "b" has arrived.
    EXPECT_EQ(contents(path("t.csv")), "new table");
    EXPECT_TRUE(sameFile(path("link.csv"), path("t.csv")));
    // No new.csv exists in this test, so the two spellings have to be matched as paths and not by
    // looking at a file.
    EXPECT_TRUE(sameFile(path("new.csv"), path("./new.csv")));
    EXPECT_FALSE(sameFile(path("new.csv"), path("t.csv")));
}

TEST_F(FileReplace, AbandonedReplacementKeepsTheOldFile) {
    write(path("t.csv"), "old");
    // Returning false gives the replacement up although no write failed; the message is then "not
    // written" instead of a system error.
    const std::string problem = replaceFileWith(path("t.csv"), [](FileOutput& out) {
        out.write("half");
        return false;
    });
    EXPECT_EQ(problem, path("t.csv") + ": not written");
    EXPECT_EQ(contents(path("t.csv")), "old");
    EXPECT_EQ(entries(), 1u);
}

// A signal that arrives while the temporary file is being written removes it, and the
// process ends as the signal ends it.
TEST_F(FileReplace, SignalDuringTheWriteLeavesNoTemporaryFile) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        write(path("t.csv"), "old");
        const pid_t child = ::fork();
        if (child == 0) {
            // The child gets to its exit with status 0 only if it survives the signal, and the
            // parent then sees a normal end and fails the test.
            replaceFileWith(path("t.csv"), [signal](FileOutput& out) {
                out.write("half");
                ::raise(signal);
                return true;
            });
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // The parent must see a death by the signal itself: a handler that cleaned up and called
        // exit would not pass.
        EXPECT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(contents(path("t.csv")), "old");
        EXPECT_EQ(entries(), 1u);
    }
    // Outside a replacement the default actions are back.
    struct sigaction current = {};
    ::sigaction(SIGTERM, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

TEST(PrintableText, ControlCharactersBecomeEscapes) {
    // 0x7F counts as a control character, hex digits come out in capitals, and the two UTF-8 bytes
    // of the ä pass unchanged.
    EXPECT_EQ(printableText("1\n2\t3\r\x01\x7f;ä"), "1\\n2\\t3\\r\\x01\\x7F;ä");
}

}  // namespace
