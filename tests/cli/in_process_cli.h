#pragma once
// brimolax-cli's command line run inside the test process (cli/command_line.h), its
// standard output and error caught in files: the allocation-failure loops reach every
// record its commands make, and a fuzzer runs thousands of command lines in seconds.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli_runner.h"
#include "platform/allocation.h"

// The arguments of one command line, kept alive for runCommandLine.
class CommandLine {
public:
    explicit CommandLine(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {
        argv_.push_back("brimolax-cli");
        for (const std::string& a : arguments_) argv_.push_back(a.c_str());
    }
    int argc() const { return int(argv_.size()); }
    const char* const* argv() const { return argv_.data(); }
    std::string text() const {
        std::string line = "brimolax-cli";
        for (const std::string& a : arguments_) line += " " + a;
        return line;
    }

private:
    std::vector<std::string> arguments_;
    std::vector<const char*> argv_;
};

// Standard output and error sent to files from construction until finish(), which puts
// them back and returns what was written.
class CapturedStreams {
public:
    CapturedStreams() {
        flush();
        savedOut_ = ::dup(STDOUT_FILENO);
        savedErr_ = ::dup(STDERR_FILENO);
        redirect(base_ + ".out", STDOUT_FILENO);
        redirect(base_ + ".err", STDERR_FILENO);
    }
    CliResult finish(int exitCode) {
        flush();
        ::dup2(savedOut_, STDOUT_FILENO);
        ::dup2(savedErr_, STDERR_FILENO);
        ::close(savedOut_);
        ::close(savedErr_);
        CliResult result{exitCode, readFile(base_ + ".out"), readFile(base_ + ".err")};
        std::filesystem::remove(base_ + ".out");
        std::filesystem::remove(base_ + ".err");
        return result;
    }

private:
    static void flush() {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(stdout);
        std::fflush(stderr);
    }
    static void redirect(const std::string& path, int stream) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, stream);
        ::close(fd);
    }
    std::string base_ = ::testing::TempDir() + "brimolax_in_process_" + std::to_string(::getpid());
    int savedOut_ = -1;
    int savedErr_ = -1;
};

inline CliResult runInProcess(const std::vector<std::string>& arguments) {
    const CommandLine line(arguments);
    CapturedStreams streams;
    const int exitCode = runCommandLine(line.argc(), line.argv());
    return streams.finish(exitCode);
}

// What of the process a command must leave as it found it, however it ended: the
// handlers of the signals it may catch while a file is replaced, the new-handler, the
// open files, the standard streams, the records of the allocation hook.
struct ProcessState {
    std::array<void (*)(int), 4> handlers{};
    std::new_handler newHandler = nullptr;
    long openFiles = 0;
    bool streamsGood = false;
    long liveBlocks = 0;

    static ProcessState now() {
        ProcessState s;
        const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
        for (size_t k = 0; k < s.handlers.size(); ++k) {
            struct sigaction current = {};
            ::sigaction(signals[k], nullptr, &current);
            s.handlers[k] = current.sa_handler;
        }
        s.newHandler = std::get_new_handler();
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++s.openFiles;
        s.streamsGood = std::cout.good() && std::cerr.good() && !std::ferror(stdout) && !std::ferror(stderr);
        s.liveBlocks = liveAllocationCount();
        return s;
    }
    bool operator==(const ProcessState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ProcessState& s) {
    return out << "{open files " << s.openFiles << ", live blocks " << s.liveBlocks << ", streams "
               << (s.streamsGood ? "good" : "failed") << "}";
}
