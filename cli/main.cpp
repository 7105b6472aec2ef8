// brimolax-cli: the shell, model and processing of the window program without a window.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <iostream>
#include <new>
#include <string>

#include "cli/commands.h"
#include "platform/printable_text.h"

namespace {

const char kExitStatuses[] =
    "Exit status:\n"
    "  0  done\n"
    "  2  something to fix: an unknown option, a bad value, settings no series can be made or\n"
    "     processed with, an output file that cannot be written\n"
    "  3  the machine failed: out of memory, a file or standard output that could not be written\n"
    "Nothing is printed on standard output when the status is 2.";

// Out of memory anywhere (a worker thread included) ends the same way: one line and
// status 3, never an abort. Nothing here may allocate.
void outOfMemory() {
    static const char text[] = "brimolax-cli: out of memory\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(kExitMachine);
}

int usageError(const std::string& text) {
    std::cerr << "brimolax-cli: " << printableText(text) << '\n';
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    std::set_new_handler(outOfMemory);
    CLI::App app{"Brimolax without a window: etalons, processed series and simulations for scripts"};
    app.require_subcommand(1);
    app.footer(kExitStatuses);
    int exitCode = kExitDone;
    addEtalonsCommand(app, exitCode);
    addRunCommand(app, exitCode);
    addSimulateCommand(app, exitCode);
    addMergeCommand(app, exitCode);
    for (const char* name : {"etalons", "run", "simulate", "merge"}) app.get_subcommand(name)->footer(kExitStatuses);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::RequiredError&) {
        if (argc < 2) return usageError("a command is required: etalons, run, simulate or merge");
        return usageError(std::string(argv[1][0] == '-' ? "unknown option " : "unknown command ") + argv[1]);
    } catch (const CLI::ExtrasError&) {
        return usageError(std::string("unknown option ") + (argc > 1 ? argv[1] : ""));
    } catch (const CLI::ParseError& error) {
        // One line on standard error; nothing on standard output.
        return usageError(error.what());
    } catch (const std::bad_alloc&) {
        outOfMemory();
    }
    return exitCode;
}
