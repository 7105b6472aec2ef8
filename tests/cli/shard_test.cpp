// brimolax-cli simulate --shard I/N --partial FILE and brimolax-cli merge, run as programs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;

// 12 series: 2 and 3 pulses on 400 samples, noise 0 and 60, 3 repeats.
const char kSmall[] = "--length 400 --from 2 --to 3 --noise-steps 2 --noise-incr 60 --repeats 3";

struct ShardDir {
    fs::path dir = fs::temp_directory_path() / ("brimolax-shards-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ShardDir() { fs::create_directories(dir); }
    ~ShardDir() { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    long entries() const { return std::distance(fs::directory_iterator(dir), fs::directory_iterator()); }
};

// Runs slice I of N into part-I-of-N; returns the file name.
std::string runShard(const ShardDir& d, const std::string& simulation, long slice, long slices) {
    const std::string file = d.path("part-" + std::to_string(slice) + "-of-" + std::to_string(slices));
    const CliResult r = runCli("simulate " + simulation + " --shard " + std::to_string(slice) + "/" +
                               std::to_string(slices) + " --partial " + file);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
    return file;
}

CliResult merge(const std::vector<std::string>& files, const std::string& extra = "") {
    std::string arguments = "merge";
    for (const std::string& f : files) arguments += " " + f;
    return runCli(arguments + extra);
}

// Several tasks on several series types, tuples and an unknown number of pulses among
// them: the N slices merged are the bytes of the plain run, whatever N and the order the
// parts are given in.
TEST(ShardedSimulation, MergedSlicesGiveTheBytesOfThePlainRun) {
    const char* settings[] = {
        "--task 1 --series-type 1",
        "--task 2 --series-type 2 --lost-data 25",
        "--task 4 --series-type 4",
        "--task 1 --series-type 36 --subset 3,5",
        "--task 2 --series-type 40 --subsets \"3,5;7,8,9\"",
    };
    for (const char* setting : settings) {
        const std::string simulation = std::string(setting) + " " + kSmall;
        SCOPED_TRACE(simulation);
        const CliResult plain = runCli("simulate " + simulation);
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        for (long slices : {1L, 2L, 3L, 7L}) {
            ShardDir d;
            std::vector<std::string> parts;
            for (long slice = slices; slice >= 1; --slice) parts.push_back(runShard(d, simulation, slice, slices));
            const CliResult merged = merge(parts);
            ASSERT_EQ(merged.exitCode, 0) << merged.err;
            EXPECT_EQ(merged.out, plain.out) << slices << " slices";
            EXPECT_TRUE(merged.err.empty()) << merged.err;
        }
    }
}

TEST(ShardedSimulation, MergeWritesTheCsvFileAtomically) {
    ShardDir d;
    const CliResult plain = runCli(std::string("simulate --task 1 ") + kSmall);
    const std::vector<std::string> parts = {runShard(d, std::string("--task 1 ") + kSmall, 1, 2),
                                            runShard(d, std::string("--task 1 ") + kSmall, 2, 2)};
    const CliResult merged = merge(parts, " --csv " + d.path("table.csv"));
    ASSERT_EQ(merged.exitCode, 0) << merged.err;
    EXPECT_TRUE(merged.out.empty());
    EXPECT_EQ(readFile(d.path("table.csv")), plain.out);
    EXPECT_EQ(d.entries(), 3);  // the two parts and the table, no temporary file
}

// A missing slice, a repeated slice, slices of two simulations and a damaged file are
// refused: one line on standard error naming the file (or the missing slice), status 2,
// no table anywhere.
TEST(ShardedSimulation, MergeRefusesPartsThatAreNotTheSlicesOfOneSimulation) {
    ShardDir d;
    const std::string simulation = std::string("--task 1 ") + kSmall;
    const std::string one = runShard(d, simulation, 1, 3);
    const std::string two = runShard(d, simulation, 2, 3);
    const std::string three = runShard(d, simulation, 3, 3);
    const std::string text = readFile(two);
    const std::string other = d.path("other-2-of-3");
    {
        const CliResult r =
            runCli("simulate --task 1 " + std::string(kSmall) + " --noise-initial 5 --shard 2/3 --partial " + other);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    const std::string truncated = d.path("truncated");
    std::ofstream(truncated, std::ios::binary) << text.substr(0, text.size() / 2);
    const std::string altered = d.path("altered");
    std::string changed = text;
    changed[changed.find("cell ") + 7] ^= 1;
    std::ofstream(altered, std::ios::binary) << changed;
    const std::string other4 = runShard(d, simulation, 2, 4);

    const struct {
        std::vector<std::string> files;
        std::string named;
    } cases[] = {
        {{one, three}, "slice 2/3"},
        {{one, two, two, three}, two},
        {{one, other, three}, other},
        {{one, truncated, three}, truncated},
        {{one, altered, three}, altered},
        {{one, other4, three}, other4},
        {{one, two, d.path("absent")}, d.path("absent")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const CliResult r = merge(c.files, " --csv " + d.path("table.csv"));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_FALSE(fs::exists(d.path("table.csv")));
    }
    EXPECT_EQ(merge({three, one, two}).exitCode, 0);
}

// A partial file as merge expects it, signed with the checksum line (FNV-1a over
// everything before it): what a file edited and re-signed, or made by another program,
// can look like.
std::string signedPartial(const std::string& body) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : body) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char check[40];
    std::snprintf(check, sizeof check, "check %016llx\n", static_cast<unsigned long long>(hash));
    return body + check;
}

// One slice 1/1 of a table of one cell (3 pulses, noise 0, 2 repeats).
std::string partialWith(const std::string& axes, const std::string& series, const std::string& cells) {
    return signedPartial("brimolax-partial 1\nversion 1.0.0\nfingerprint 02f8b906fdc4ccb8\nslice 1 1\nseries " +
                         series + "\nrepeats 2\n" + axes + cells);
}

const char kOneCellAxes[] = "axes 1 1\npulses 3\nnoise 0\n";

std::string writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

void expectRefused(const CliResult& r, const std::string& file) {
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

// Signed partial files whose numbers no slice can hold are refused like damaged ones.
TEST(ShardedSimulation, MergeRefusesPartialsWithNumbersNoSliceCanHold) {
    ShardDir d;
    // The fixture itself is sound: signed as merge signs, it merges.
    const std::string sound = writeFile(d.path("sound"), partialWith(kOneCellAxes, "0 2 2", "cell 0 2 10 20 1\n"));
    const CliResult merged = runCli("merge " + sound);
    ASSERT_EQ(merged.exitCode, 0) << merged.err;
    EXPECT_EQ(merged.out, "pulses,noise,restoring,detection,recognition\n3,0,5,0,1\n");

    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        // A cell number at the top of the 64-bit range: its repeat bounds would overflow.
        {"huge-cell", partialWith(kOneCellAxes, "0 2 2", "cell 9223372036854775807 2 0 0 0\n")},
        {"negative-cell", partialWith(kOneCellAxes, "0 2 2", "cell -9223372036854775807 2 0 0 0\n")},
        // Sums no two series make: doubling them for the mean would overflow.
        {"huge-restoring", partialWith(kOneCellAxes, "0 2 2", "cell 0 2 9223372036854775807 0 0\n")},
        {"low-restoring", partialWith(kOneCellAxes, "0 2 2", "cell 0 2 -9223372036854775807 0 0\n")},
        {"huge-detection", partialWith(kOneCellAxes, "0 2 2", "cell 0 2 0 9223372036854775807 0\n")},
        {"negative-detection", partialWith(kOneCellAxes, "0 2 2", "cell 0 2 0 -1 0\n")},
        {"recognition-above-repeats", partialWith(kOneCellAxes, "0 2 2", "cell 0 2 0 0 3\n")},
        {"negative-recognition", partialWith(kOneCellAxes, "0 2 2", "cell 0 2 0 0 -1\n")},
        // A table without pulse counts or noise levels: no simulation has one.
        {"no-axes", partialWith("axes 0 0\npulses\nnoise\n", "0 0 0", "")},
        {"no-levels", partialWith("axes 1 0\npulses 3\nnoise\n", "0 0 0", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = writeFile(d.path(c.name), c.text);
        expectRefused(runCli("merge " + file), file);
    }
}

// A pipe or a device is not read: one nobody writes to (or /dev/zero) would keep merge
// waiting or reading for ever.
TEST(ShardedSimulation, MergeRefusesWhatIsNotARegularFile) {
    ShardDir d;
    const std::string pipe = d.path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& file : {pipe, d.dir.string()}) {
        SCOPED_TRACE(file);
        expectRefused(runCli("merge " + file), file);
    }
}

TEST(ShardedSimulation, RefusesShardOptionsThatDoNotFit) {
    const struct {
        const char* arguments;
        const char* option;
    } cases[] = {
        {"--shard 1/2", "--shard"},
        {"--partial p", "--partial"},
        {"--shard 0/2 --partial p", "--shard"},
        {"--shard 3/2 --partial p", "--shard"},
        {"--shard 1/0 --partial p", "--shard"},
        {"--shard one/2 --partial p", "--shard"},
        {"--shard 1-2 --partial p", "--shard"},
        {"--shard 1/2 --partial p --csv t", "--csv"},
        {"--shard 1/2 --partial p --image g.png", "--image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliResult r = runCli(std::string("simulate ") + kSmall + " " + c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.option), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

// The README's GNU parallel line, run as written (brimolax-cli found on the path), leaves
// table.csv with the bytes of the plain run of the same settings.
TEST(ShardedSimulation, ReadmeParallelLineGivesThePlainRunsTable) {
    std::istringstream readme(readFile(BRIMOLAX_README));
    std::string line;
    while (std::getline(readme, line) && line.rfind("    parallel ", 0) != 0) {
    }
    ASSERT_EQ(line.rfind("    parallel ", 0), 0u) << "no GNU parallel line in the README";
    // The simulation's own settings: what the line gives simulate, less the slicing.
    const size_t from = line.find("simulate ");
    const size_t to = line.find(" :::");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::istringstream words(line.substr(from + 9, to - from - 9));
    std::string settings;
    for (std::string word; words >> word;) {
        if (word == "--shard" || word == "--partial")
            words >> word;
        else
            settings += " " + word;
    }

    ShardDir d;
    const std::string folder = fs::path(BRIMOLAX_CLI).parent_path().string();
    std::ofstream(d.path("line.sh")) << line << "\n";
    const std::string command =
        "cd '" + d.dir.string() + "' && PATH='" + folder + "':\"$PATH\" bash line.sh >out 2>err";
    ASSERT_EQ(std::system(command.c_str()), 0) << readFile(d.path("err"));
    const CliResult plain = runCli("simulate" + settings);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(readFile(d.path("table.csv")), plain.out);
}

TEST(ShardedSimulation, HelpDocumentsTheSliceOptionsAndMerge) {
    const CliResult top = runCli("--help");
    EXPECT_NE(top.out.find("merge "), std::string::npos) << top.out;
    const CliResult simulate = runCli("simulate --help");
    EXPECT_NE(simulate.out.find("--shard I/N"), std::string::npos) << simulate.out;
    EXPECT_NE(simulate.out.find("--partial FILE"), std::string::npos) << simulate.out;
    const CliResult merge = runCli("merge --help");
    EXPECT_EQ(merge.exitCode, 0);
    EXPECT_NE(merge.out.find("--csv FILE"), std::string::npos) << merge.out;
    EXPECT_NE(merge.out.find("status 2"), std::string::npos) << merge.out;
}

}  // namespace
