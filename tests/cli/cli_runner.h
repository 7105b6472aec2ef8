#pragma once
// Runs the built brimolax-cli with arguments and collects its exit status and both
// output streams.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline CliResult runCli(const std::string& arguments) {
    // The process id keeps test runs of several build trees on one machine apart.
    const std::string base = ::testing::TempDir() + "brimolax_cli_" + std::to_string(getpid()) + "_" +
                             ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string command = std::string(BRIMOLAX_CLI) + " " + arguments + " >" + base + ".out 2>" + base + ".err";
    const int status = std::system(command.c_str());
    CliResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(base + ".out");
    result.err = readFile(base + ".err");
    return result;
}
