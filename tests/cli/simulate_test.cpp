// brimolax-cli simulate, run as a program.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "cli_runner.h"

namespace {

// Hands over one string for a shell to split, so a path containing a space would arrive as two
// arguments.
CliResult simulate(const std::string& arguments) {
    return runCli("simulate " + arguments);
}

// Three pulse counts (6, 7, 8) times three noise levels give nine rows, and five repeats of each
// make 45 series: few enough to run several times in one test.
const char kBrief[] = "--task 1 --from 6 --to 8 --noise-steps 3 --repeats 5";

TEST(SimulateCommand, PrintsTheTableSameBytesForAnyThreadCount) {
    const CliResult plain = simulate(kBrief);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    std::istringstream lines(plain.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "pulses,noise,restoring,detection,recognition");
    // Rows run with the pulse count outside and the noise level inside. kBrief names no first
    // level and no increment, so 0, 5, 10 come from the command's defaults, and changing those
    // means changing this list.
    const char* keys[] = {"6,0,", "6,5,", "6,10,", "7,0,", "7,5,", "7,10,", "8,0,", "8,5,", "8,10,"};
    for (const char* key : keys) {
        ASSERT_TRUE(std::getline(lines, line));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the three figures after the key are left open.
        EXPECT_EQ(line.rfind(key, 0), 0u) << line;
    }
    EXPECT_FALSE(std::getline(lines, line));
    EXPECT_EQ(plain.err, "") << "progress only when asked for";

    // Noise high enough that the figures are not all zero.
    const std::string noisy = std::string(kBrief) + " --noise-incr 60";
    // Three steps of 60 give levels 0, 60 and 120. Threads may only share out the work: if a
    // figure depended on which thread made a series, or on which finished first, these outputs
    // would differ.
    const CliResult one = simulate(noisy + " --threads 1");
    const CliResult two = simulate(noisy + " --threads 2");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_NE(one.out.find(",120,"), std::string::npos);
    EXPECT_EQ(one.out, two.out);
    EXPECT_EQ(simulate(noisy + " --threads 3").out, one.out);
    EXPECT_EQ(simulate(std::string(kBrief) + " --threads 1").out, plain.out);
    EXPECT_EQ(simulate(std::string(kBrief) + " --threads 2").out, plain.out);
}

TEST(SimulateCommand, CsvFileHoldsTheTableAndNoTemporaryFileRemains) {
    const auto dir = std::filesystem::temp_directory_path() / ("brimolax-simulate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "table.csv";
    const CliResult written = simulate(std::string(kBrief) + " --csv " + file.string());
    ASSERT_EQ(written.exitCode, 0) << written.err;
    EXPECT_TRUE(written.out.empty());
    EXPECT_EQ(readFile(file.string()), simulate(kBrief).out);
    // A default-made iterator is the end, so the distance is the number of entries: 1 is table.csv
    // itself, and a leftover temporary file would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(dir);
}

// Refused before any series is made (no progress line), one line with the path and the
// system's reason.
TEST(SimulateCommand, UnwritableCsvIsRefusedBeforeTheRun) {
    const auto dir = std::filesystem::temp_directory_path() / ("brimolax-unwritable-" + std::to_string(::getpid()));
    // One call makes both the parent and the directory used as a bad target; "missing" is never
    // created, so the first case fails for want of a parent.
    std::filesystem::create_directories(dir / "folder");
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {(dir / "missing" / "t.csv").string(), "No such file or directory"},
        {(dir / "folder").string(), "Is a directory"},
        {"/proc/t.csv", ""},
        {"/dev/null", "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const CliResult r = simulate(std::string(kBrief) + " --csv " + c.path);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(r.err.rfind("brimolax-cli simulate: --csv: " + c.path + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("series"), std::string::npos) << "no progress: nothing ran";
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    std::filesystem::remove_all(dir);
}

TEST(SimulateCommand, IncrementZeroIsTakenAsOne) {
    // Taken literally, a step of 0 would never get from 6 to 7. The run must end, match the same
    // command without --incr, and reach 7; the newline before that key ties it to the start of a
    // row.
    const CliResult zero = simulate("--task 1 --from 6 --to 7 --incr 0 --noise-steps 1 --repeats 1");
    ASSERT_EQ(zero.exitCode, 0) << zero.err;
    EXPECT_EQ(zero.out, simulate("--task 1 --from 6 --to 7 --noise-steps 1 --repeats 1").out);
    EXPECT_NE(zero.out.find("\n7,0,"), std::string::npos);
}

// One line on standard error naming the option, nothing on standard output, status 2.
TEST(SimulateCommand, RefusesBadValues) {
    // Where two values clash, one of them is named: 8 to 6 blames --to, and three noise steps of
    // 20000 reach 40000 and blame --noise-incr. The pulse limits follow the length: 200 allows at
    // most (200 - 20 + 40) / 40 = 5, so --from 6 is refused there though it passes at the default
    // length.
    const struct {
        const char* arguments;
        const char* option;
    } cases[] = {
        {"--from 6 --to 8 --repeats 0", "--repeats"},
        {"--from 6 --to 8 --noise-steps 0", "--noise-steps"},
        {"--from 8 --to 6", "--to"},
        {"--from 6 --to 8 --noise-steps 3 --noise-incr 20000", "--noise-incr"},
        {"--from 6 --to 8 --noise-initial 40000", "--noise-initial"},
        {"--from 6 --to 31", "--to"},
        {"--from 5 --to 8", "--from"},
        {"--length 200 --from 6 --to 8", "--from"},
        {"--from 6 --to 8 --threads 0", "--threads"},
        {"--from six --to 8", "--from"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliResult r = simulate(c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.option), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
}

}  // namespace

namespace {

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& bytes) {
    // Eight signature bytes, a four-byte length and the name IHDR come first, so the width is at
    // 16, the height at 20, and 24 bytes are needed. Anything shorter or without the PNG mark
    // gives 0 by 0, which matches no size expected here.
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](size_t at) {
        // The most significant byte comes first: 900 is stored as 00 00 03 84, and 3 x 256 + 132 =
        // 900. The casts matter because char may be signed, and 0x84 would then turn negative and
        // spoil the result.
        return int((uint8_t(bytes[at]) << 24) | (uint8_t(bytes[at + 1]) << 16) | (uint8_t(bytes[at + 2]) << 8) |
                   uint8_t(bytes[at + 3]));
    };
    return {word(16), word(20)};
}

TEST(SimulateCommand, ImageHoldsTheGraphsAtTheAskedSize) {
    const auto dir = std::filesystem::temp_directory_path() / ("brimolax-graph-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto picture = dir / "graph.png";
    const CliResult made = simulate(std::string(kBrief) + " --image " + picture.string() +
                                    " --size 900x640 --graph detection --view summary --upper-bound 0.5");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    EXPECT_EQ(made.out, simulate(kBrief).out);
    EXPECT_EQ(pngSize(readFile(picture.string())), std::make_pair(900, 640));
    // Without --size the default applies. The picture from the first run is still there and must
    // be replaced, which the changed size proves.
    const CliResult defaults = simulate(std::string(kBrief) + " --image " + picture.string());
    ASSERT_EQ(defaults.exitCode, 0) << defaults.err;
    EXPECT_EQ(pngSize(readFile(picture.string())), std::make_pair(1280, 1024));
    // Written through a temporary file renamed into place: nothing else is left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    const CliResult unwritable = simulate(std::string(kBrief) + " --image " + (dir / "missing" / "g.png").string());
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_NE(unwritable.err.find("--image"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(SimulateCommand, GraphOptionsAreCheckedBeforeTheRun) {
    // The last two entries give graph settings with no --image to use them. g.png is relative, so
    // an entry wrongly accepted would leave a picture in the working directory.
    const char* refused[] = {
        "--image g.png --size 100x100",
        "--image g.png --size 1280",
        "--image g.png --graph noise",
        "--image g.png --view both",
        "--image g.png --upper-bound 0",
        "--image g.png --bounds maybe",
        "--graph detection",
        "--size 800x600",
    };
    for (const char* options : refused) {
        const CliResult result = simulate(std::string(kBrief) + " " + options);
        EXPECT_EQ(result.exitCode, 2) << options;
        EXPECT_TRUE(result.out.empty()) << options;
        EXPECT_EQ(result.err.find("series"), std::string::npos) << options << ": the run started";
    }
}

// The run places the series' current subset on a tuple series whatever the task: without
// it no series can be made, which is a setting to fix, said before anything runs.
TEST(SimulateCommand, ATupleSeriesWithoutItsSubsetIsRefusedWithTheHintForEveryTask) {
    for (const char* series : {"--series-type 36", "--series-type 40"}) {
        for (const char* task : {"", " --task 1", " --task 2", " --task 4", " --task 48", " --task 64"}) {
            SCOPED_TRACE(std::string(series) + task);
            const CliResult r = simulate(std::string(series) + task + " --from 6 --to 6 --noise-steps 1 --repeats 1");
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err.rfind("brimolax-cli simulate: Error: selected Subset is absence! (", 0), 0u) << r.err;
            EXPECT_NE(r.err.find("--subset"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        }
    }
    // With a subset the command succeeds, so the refusals above come from its absence and not from
    // type 36 or task 4.
    const CliResult placed =
        simulate("--series-type 36 --task 4 --subset 1,2 --from 6 --to 6 --noise-steps 1 --repeats 1");
    EXPECT_EQ(placed.exitCode, 0) << placed.err;
}

TEST(SimulateCommand, HelpNamesEveryPictureFormatTheImageMayHave) {
    const CliResult help = simulate("--help");
    // The format list is matched word for word, so a new picture format means changing the help
    // and this test together.
    EXPECT_NE(help.out.find("(.png, .bmp, .pcx, .svg or .pdf)"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("PNG file"), std::string::npos) << help.out;
}

}  // namespace
