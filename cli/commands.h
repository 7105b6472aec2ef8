#pragma once
// The subcommands of brimolax-cli. Each adds itself to the application; when it is the
// one given, its callback runs the command and leaves the process's exit status in
// exitCode (0 done, 2 bad arguments, 3 processing for the case not available yet).
namespace CLI {
class App;
}

void addEtalonsCommand(CLI::App& app, int& exitCode);
void addRunCommand(CLI::App& app, int& exitCode);
void addSimulateCommand(CLI::App& app, int& exitCode);
void addMergeCommand(CLI::App& app, int& exitCode);
