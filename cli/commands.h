#pragma once
// The subcommands of brimolax-cli. Each adds itself to the application; when it is the
// one given, its callback runs the command and leaves the process's exit status in
// exitCode.
namespace CLI {
class App;
}

// Exit statuses, listed in --help.
constexpr int kExitDone = 0;
constexpr int kExitUsage = 2;    // anything the user can fix: arguments, settings, an unwritable output path
constexpr int kExitMachine = 3;  // the machine failed: out of memory, a file could not be written

void addEtalonsCommand(CLI::App& app, int& exitCode);
void addRunCommand(CLI::App& app, int& exitCode);
void addSimulateCommand(CLI::App& app, int& exitCode);
void addMergeCommand(CLI::App& app, int& exitCode);
void addProcessCommand(CLI::App& app, int& exitCode);
