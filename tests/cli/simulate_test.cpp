// brimolax-cli simulate, run as a program.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include "cli_runner.h"

namespace {

CliResult simulate(const std::string& arguments) { return runCli("simulate " + arguments); }

const char kBrief[] = "--task 1 --from 6 --to 8 --noise-steps 3 --repeats 5";

TEST(SimulateCommand, PrintsTheTableSameBytesForAnyThreadCount) {
    const CliResult plain = simulate(kBrief);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    std::istringstream lines(plain.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "pulses,noise,restoring,detection,recognition");
    const char* keys[] = {"6,0,", "6,5,", "6,10,", "7,0,", "7,5,", "7,10,", "8,0,", "8,5,", "8,10,"};
    for (const char* key : keys) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_EQ(line.rfind(key, 0), 0u) << line;
    }
    EXPECT_FALSE(std::getline(lines, line));
    EXPECT_NE(plain.err.find("45 / 45 series"), std::string::npos) << plain.err;

    // Noise high enough that the figures are not all zero.
    const std::string noisy = std::string(kBrief) + " --noise-incr 60";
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    const CliResult unwritable = simulate(std::string(kBrief) + " --csv " + (dir / "missing" / "t.csv").string());
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.err.find("--csv"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(SimulateCommand, IncrementZeroIsTakenAsOne) {
    const CliResult zero = simulate("--task 1 --from 6 --to 7 --incr 0 --noise-steps 1 --repeats 1");
    ASSERT_EQ(zero.exitCode, 0) << zero.err;
    EXPECT_EQ(zero.out, simulate("--task 1 --from 6 --to 7 --noise-steps 1 --repeats 1").out);
    EXPECT_NE(zero.out.find("\n7,0,"), std::string::npos);
}

// One line on standard error naming the option, nothing on standard output, status 2.
TEST(SimulateCommand, RefusesBadValues) {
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
        {"--to 8", "--from"},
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
