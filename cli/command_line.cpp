#include "cli/command_line.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "platform/printable_text.h"

namespace {

const char kExitStatuses[] =
    "Exit status:\n"
    "  0  done\n"
    "  2  something to fix: an unknown option, a bad value, settings no series can be made or\n"
    "     processed with, an input file that cannot be read or used, an output file that cannot\n"
    "     be written\n"
    "  3  the machine failed: out of memory, a file or standard output that could not be written\n"
    "Nothing is printed on standard output when the status is 2.";

constexpr const char* kCommands[] = {"etalons", "run", "simulate", "merge", "process"};

int usageError(const std::string& text) {
    std::cerr << "brimolax-cli: " << printableText(text) << '\n';
    return kExitUsage;
}

// Memory is short: nothing here may allocate. The command is named when it is one.
int outOfMemory(int argc, const char* const* argv) {
    std::fputs("brimolax-cli", stderr);
    for (const char* name : kCommands) {
        if (argc > 1 && std::strcmp(argv[1], name) == 0) {
            std::fputs(" ", stderr);
            std::fputs(name, stderr);
        }
    }
    std::fputs(": out of memory\n", stderr);
    std::fflush(stderr);
    return kExitMachine;
}

// The help goes out through a string, so that a standard output that cannot take it
// (a full disk, a closed pipe) is a failure with its line, not a silent success.
int showHelp(const CLI::App& app, const CLI::Error& help) {
    std::ostringstream text;
    std::ostringstream ignored;
    app.exit(help, text, ignored);
    const std::string out = text.str();
    if (std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0) return kExitDone;
    std::cerr << "brimolax-cli: standard output: " << std::strerror(errno) << '\n';
    return kExitMachine;
}

int parseAndRun(int argc, const char* const* argv) {
    CLI::App app{"Brimolax without a window: etalons, processed series and simulations for scripts"};
    app.require_subcommand(1);
    app.footer(kExitStatuses);
    int exitCode = kExitDone;
    addEtalonsCommand(app, exitCode);
    addRunCommand(app, exitCode);
    addSimulateCommand(app, exitCode);
    addMergeCommand(app, exitCode);
    addProcessCommand(app, exitCode);
    for (const char* name : kCommands) app.get_subcommand(name)->footer(kExitStatuses);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return showHelp(app, help);
    } catch (const CLI::CallForAllHelp& help) {
        return showHelp(app, help);
    } catch (const CLI::RequiredError&) {
        if (argc < 2) return usageError("a command is required: etalons, run, simulate, merge or process");
        return usageError(std::string(argv[1][0] == '-' ? "unknown option " : "unknown command ") + argv[1]);
    } catch (const CLI::ExtrasError&) {
        return usageError(std::string("unknown option ") + (argc > 1 ? argv[1] : ""));
    } catch (const CLI::ParseError& error) {
        // One line on standard error; nothing on standard output.
        return usageError(error.what());
    }
    return exitCode;
}

}  // namespace

int runCommandLine(int argc, const char* const* argv) {
    // Caught outside the parser, so that its own records are gone too when this reports.
    try {
        return parseAndRun(argc, argv);
    } catch (const std::bad_alloc&) {
        return outOfMemory(argc, argv);
    }
}
