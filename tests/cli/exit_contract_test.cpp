// brimolax-cli keeps the contract its help states: 0 done; 2 something to fix, with
// nothing on standard output and no file changed; 3 the machine failed (a full disk, a
// standard output that takes nothing, memory), with one line. Several outputs of one run
// are all replaced or none.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "failing_new.h"
#include "in_process_cli.h"
#include "sealed_partial.h"

namespace fs = std::filesystem;

namespace {

// 4 series: 2 pulses on 300 samples, noise 0 and 60, 2 repeats.
const char kBrief[] = "--task 1 --length 300 --from 2 --to 2 --noise-steps 2 --noise-incr 60 --repeats 2";

struct ScratchDir {
    fs::path dir = fs::temp_directory_path() / ("brimolax-contract-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ScratchDir() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ScratchDir() { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary | std::ios::trunc) << text;
    }
    // Every file below the folder with its contents: what a refused command must leave.
    std::string snapshot() const {
        std::string all;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file()) all += entry.path().string() + "=" + readFile(entry.path().string()) + "\n";
        return all;
    }
};

void expectOneLine(const std::string& err) {
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
}

// The CLI in a shell command line of its own, so that its streams can go anywhere.
CliResult runShell(const std::string& line, const std::string& errFile) {
    const int status = std::system(line.c_str());
    CliResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = readFile(errFile);
    return result;
}

TEST(CliExitContract, StandardOutputThatTakesNothingIsStatusThreeInOneLine) {
    ScratchDir d;
    const std::string part = d.path("part");
    ASSERT_EQ(runCli(std::string("simulate ") + kBrief + " --shard 1/1 --partial " + part).exitCode, 0);
    for (const std::string& arguments :
         std::vector<std::string>{"--help", "run --help", "simulate --help", "merge --help", "process --help",
                                  "etalons", "run", std::string("simulate ") + kBrief, "merge " + part}) {
        SCOPED_TRACE(arguments);
        const CliResult r =
            runShell(std::string(BRIMOLAX_CLI) + " " + arguments + " >/dev/full 2>" + d.path("err"), d.path("err"));
        EXPECT_EQ(r.exitCode, 3);
        expectOneLine(r.err);
        EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
    }
}

// A small file system filled up, in a mount namespace of the test's own; a machine that
// allows none skips (the all-or-none replacement is also tested with an injected write
// failure, tests/platform).
TEST(CliExitContract, FullDiskIsStatusThreeAndEveryOldFileStays) {
    if (std::system("unshare -rm true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mount namespace here";
    ScratchDir d;
    const std::string part = d.path("part");
    ASSERT_EQ(runCli(std::string("simulate ") + kBrief + " --shard 1/1 --partial " + part).exitCode, 0);
    const std::string full = d.path("full");
    fs::create_directories(full);
    const struct {
        std::string arguments;
        const char* says;
    } cases[] = {
        {"run --repeat 1 --image FULL/x.png", "--image: "},
        {std::string("simulate ") + kBrief + " --csv DIR/a.csv --image FULL/x.png", "--image: "},
        {std::string("simulate ") + kBrief + " --csv FULL/a.csv --image DIR/x.png", "--csv: "},
        {std::string("simulate ") + kBrief + " --shard 1/1 --partial FULL/p", "--partial: "},
        {"merge " + part + " --csv FULL/a.csv", "--csv: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        d.write("a.csv", "old table");
        d.write("x.png", "old picture");
        std::string arguments = c.arguments;
        for (const auto& [name, value] : {std::pair{"FULL", full}, std::pair{"DIR", d.dir.string()}})
            for (size_t at; (at = arguments.find(name)) != std::string::npos;) arguments.replace(at, 4, value);
        // The old files on the full disk are copied out, and what is left there listed.
        const std::string inside = "mount -t tmpfs -o size=64k none " + full + " && echo old > " + full +
                                   "/a.csv && echo old > " + full + "/x.png && echo old > " + full +
                                   "/p && (head -c 1048576 /dev/zero > " + full + "/fill) 2>/dev/null; " +
                                   BRIMOLAX_CLI + " " + arguments + " >" + d.path("out") + " 2>" + d.path("err") +
                                   "; status=$?; ls " + full + " > " + d.path("listing") + "; cat " + full + "/a.csv " +
                                   full + "/x.png " + full + "/p > " + d.path("kept") + "; exit $status";
        const CliResult r = runShell("unshare -rm sh -c '" + inside + "'", d.path("err"));
        EXPECT_EQ(r.exitCode, 3);
        expectOneLine(r.err);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(readFile(d.path("a.csv")), "old table");
        EXPECT_EQ(readFile(d.path("x.png")), "old picture");
        EXPECT_EQ(readFile(d.path("kept")), "old\nold\nold\n");
        EXPECT_EQ(readFile(d.path("listing")), "a.csv\nfill\np\nx.png\n") << "no temporary file is left";
    }
}

// Refused before any work: status 2, one line, nothing on standard output, no file
// changed, an output that would replace an input included.
TEST(CliExitContract, RefusedCommandsChangeNoFile) {
    ScratchDir d;
    const std::string part = d.path("part");
    ASSERT_EQ(runCli(std::string("simulate ") + kBrief + " --shard 1/1 --partial " + part).exitCode, 0);
    d.write("t.png", "old");
    fs::create_symlink("part", d.dir / "link.csv");
    const struct {
        std::string arguments;
        std::string says;
    } cases[] = {
        {"merge " + part + " --csv " + part, "--csv: " + part + ": one of the files to merge"},
        {"merge " + part + " --csv " + d.path("link.csv"), "one of the files to merge"},
        {"merge " + part + " --csv " + d.path("./part"), "one of the files to merge"},
        {std::string("simulate ") + kBrief + " --csv " + d.path("t.png") + " --image " + d.path("t.png"),
         "the same file as --csv"},
        {"merge", "the partial result files are missing"},
        {"merge --csv " + d.path("new.csv"), "the partial result files are missing"},
        {std::string("simulate ") + kBrief + " --csv ''", "--csv: the file name is empty"},
        {std::string("simulate ") + kBrief + " --image ''", "--image: the file name is empty"},
        {std::string("simulate ") + kBrief + " --shard 1/2 --partial ''", "--partial: the file name is empty"},
        {"run --image ''", "--image: the file name is empty"},
        {"merge '' " + part, "the file name is empty"},
        {"merge " + part + " --csv ''", "--csv: the file name is empty"},
        {"process --task 1 --tmin 20 --tmax 40 --series ''", "--series: the file name is empty"},
        {"process --task 1 --tmin 20 --tmax 40 --series " + part + " --etalons ''",
         "--etalons: the file name is empty"},
    };
    const std::string before = d.snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliResult r = runCli(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        expectOneLine(r.err);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(d.snapshot(), before);
    }
}

// The value axis's fixed bound is a number as written: padded, NaN or infinite is none.
TEST(CliExitContract, UpperBoundMustBeANumberInItsRange) {
    for (const char* bound : {"nan", "-nan", "NAN", "inf", "-inf", "' 5'", "'5 '", "0x1p3", "''"}) {
        SCOPED_TRACE(bound);
        const CliResult r = runCli(std::string("simulate --image g.png --upper-bound ") + bound);
        EXPECT_EQ(r.exitCode, 2);
        expectOneLine(r.err);
        EXPECT_NE(r.err.find("--upper-bound: "), std::string::npos) << r.err;
    }
    const CliResult range = runCli("simulate --image g.png --upper-bound 1001");
    EXPECT_NE(range.err.find("--upper-bound: upper bound 1001 is out of range 0.001..1000"), std::string::npos)
        << range.err;
}

std::string axis(int count) {
    std::string values;
    for (int k = 0; k < count; ++k) values += " " + std::to_string(1 + k % 30000);
    return values;
}

// A slice of a claimed table of pulses × levels cells (1 repeat each), with a line for
// each of the `lines` first cells.
std::string claimedTable(int pulses, int levels, long slices, long lines) {
    const long total = long(pulses) * levels;
    const long end = long(__int128(total) / slices);
    std::string text = "brimolax-partial 1\nversion 1.0.0\nfingerprint 02f8b906fdc4ccb8\nslice 1 " +
                       std::to_string(slices) + "\nseries 0 " + std::to_string(end) + " " + std::to_string(total) +
                       "\nrepeats 1\naxes " + std::to_string(pulses) + " " + std::to_string(levels) + "\npulses" +
                       axis(pulses) + "\nnoise" + axis(levels) + "\n";
    for (long c = 0; c < lines; ++c) text += "cell " + std::to_string(c) + " 1 0 0 0\n";
    return sealed(text);
}

// What merge reserves follows from the file's own size and lines, not from the table
// it claims: forged claims are refused with status 2 before anything large is taken.
TEST(CliExitContract, MergeReservesNoMoreThanItsFilesHold) {
    ScratchDir d;
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"whole-table", claimedTable(65535, 65535, 1, 3), "its cells do not match its slice"},
        {"many-lines", claimedTable(3000, 65535, 1, 3000), "its cells do not match its slice"},
        // Sound on its own (its few cells are all there): the other slices are missing.
        {"thin-slice", claimedTable(3000, 65535, 9999999, 19), "slice 2/9999999 is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        d.write(c.name, c.text);
        resetLargestNewOnThisThread();
        const CliResult r = runInProcess({"merge", d.path(c.name)});
        EXPECT_EQ(r.exitCode, 2) << r.err;
        expectOneLine(r.err);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_LT(largestNewOnThisThread(), 4 * c.text.size() + (1 << 20));
    }
}

}  // namespace
