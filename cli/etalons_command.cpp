#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/started_window.h"

namespace {

int printEtalons() {
    StartedWindow window;
    if (const std::string failed = window.outOfMemory(); !failed.empty()) {
        std::cerr << "brimolax-cli etalons: " << failed << '\n';
        return kExitMachine;
    }
    const AppState& state = window.state;
    nlohmann::ordered_json etalons = nlohmann::ordered_json::array();
    for (int e = 0; e < state.wEtalonsNumber; ++e) {
        const PulseHeader& etalon = state.Etalons[e];
        nlohmann::ordered_json samples = nlohmann::ordered_json::array();
        for (int i = 0; i < etalon.wSize && etalon.lpData != nullptr; ++i) samples.push_back(etalon.lpData[i]);
        etalons.push_back(samples);
    }
    const std::string line = nlohmann::ordered_json{{"etalons", etalons}}.dump() + '\n';
    if (std::fwrite(line.data(), 1, line.size(), stdout) != line.size() || std::fflush(stdout) != 0) {
        std::cerr << "brimolax-cli etalons: standard output: " << std::strerror(errno) << '\n';
        return kExitMachine;
    }
    return kExitDone;
}

}  // namespace

void addEtalonsCommand(CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand("etalons", "print the samples of the 20 etalons as one JSON object");
    command->allow_extras();
    command->callback([command, &exitCode] {
        if (const std::string extra = unexpectedArguments(*command); !extra.empty()) {
            std::cerr << "brimolax-cli etalons: " << extra << '\n';
            exitCode = kExitUsage;
            return;
        }
        exitCode = printEtalons();
    });
}
