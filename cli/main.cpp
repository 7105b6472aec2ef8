// brimolax-cli: the shell, model and processing of the window program without a window.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <string>

#include "cli/commands.h"

int main(int argc, char** argv) {
    CLI::App app{"Brimolax without a window: etalons, processed series and simulations for scripts"};
    app.require_subcommand(1);
    int exitCode = 0;
    addEtalonsCommand(app, exitCode);
    addRunCommand(app, exitCode);
    addSimulateCommand(app, exitCode);
    addMergeCommand(app, exitCode);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::ParseError& error) {
        // One line on standard error; nothing on standard output.
        std::string text = error.what();
        std::replace(text.begin(), text.end(), '\n', ' ');
        std::cerr << "brimolax-cli: " << text << '\n';
        return 2;
    }
    return exitCode;
}
