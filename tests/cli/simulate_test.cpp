// brimolax-cli simulate, run as a program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Result simulate(const std::string& arguments) {
    const auto errPath = std::filesystem::temp_directory_path() / ("brimolax-simulate-err-" + std::to_string(::getpid()));
    const std::string command = std::string(BRIMOLAX_CLI) + " simulate " + arguments + " 2>" + errPath.string();
    Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.out.append(buffer, n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.err = readFile(errPath);
    std::filesystem::remove(errPath);
    return result;
}

const char kBrief[] = "--task 1 --from 6 --to 8 --noise-steps 3 --repeats 5";

TEST(SimulateCommand, PrintsTheTableSameBytesForAnyThreadCount) {
    const Result plain = simulate(kBrief);
    ASSERT_EQ(plain.status, 0) << plain.err;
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
    const Result one = simulate(noisy + " --threads 1");
    const Result two = simulate(noisy + " --threads 2");
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_NE(one.out.find(",120,"), std::string::npos);
    EXPECT_EQ(one.out, two.out);
    EXPECT_EQ(simulate(std::string(kBrief) + " --threads 1").out, plain.out);
    EXPECT_EQ(simulate(std::string(kBrief) + " --threads 2").out, plain.out);
}

TEST(SimulateCommand, CsvFileHoldsTheTableAndNoTemporaryFileRemains) {
    const auto dir = std::filesystem::temp_directory_path() / ("brimolax-simulate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "table.csv";
    const Result written = simulate(std::string(kBrief) + " --csv " + file.string());
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(written.out.empty());
    EXPECT_EQ(readFile(file), simulate(kBrief).out);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
    const Result unwritable = simulate(std::string(kBrief) + " --csv " + (dir / "missing" / "t.csv").string());
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_NE(unwritable.err.find("--csv"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(SimulateCommand, IncrementZeroIsTakenAsOne) {
    const Result zero = simulate("--task 1 --from 6 --to 7 --incr 0 --noise-steps 1 --repeats 1");
    ASSERT_EQ(zero.status, 0) << zero.err;
    EXPECT_EQ(zero.out, simulate("--task 1 --from 6 --to 7 --noise-steps 1 --repeats 1").out);
    EXPECT_NE(zero.out.find("\n7,0,"), std::string::npos);
}

struct BadArguments {
    const char* arguments;
    const char* option;
};

class SimulateRefuses : public ::testing::TestWithParam<BadArguments> {};

TEST_P(SimulateRefuses, WithOneLineNamingTheOptionAndExitTwo) {
    const Result r = simulate(GetParam().arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(GetParam().option), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Cases, SimulateRefuses, ::testing::Values(
    BadArguments{"--from 6 --to 8 --repeats 0", "--repeats"},
    BadArguments{"--from 6 --to 8 --noise-steps 0", "--noise-steps"},
    BadArguments{"--from 8 --to 6", "--to"},
    BadArguments{"--from 6 --to 8 --noise-steps 3 --noise-incr 20000", "--noise-incr"},
    BadArguments{"--from 6 --to 8 --noise-initial 40000", "--noise-initial"},
    BadArguments{"--from 6 --to 31", "--to"},
    BadArguments{"--from 5 --to 8", "--from"},
    BadArguments{"--length 200 --from 6 --to 8", "--from"},
    BadArguments{"--from 6 --to 8 --threads 0", "--threads"},
    BadArguments{"--from six --to 8", "--from"},
    BadArguments{"--to 8", "--from"}));

}  // namespace
