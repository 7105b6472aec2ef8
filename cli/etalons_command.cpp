#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <iostream>

#include "cli/commands.h"
#include "cli/options.h"
#include "platform/headless/headless_host.h"
#include "shell/startup.h"
#include "state/app_state.h"

namespace {

int printEtalons() {
    HeadlessHost host;
    AppState state;
    initAppState(state);
    startAppState(host, state);
    nlohmann::ordered_json etalons = nlohmann::ordered_json::array();
    for (int e = 0; e < state.wEtalonsNumber; ++e) {
        const PulseHeader& etalon = state.Etalons[e];
        nlohmann::ordered_json samples = nlohmann::ordered_json::array();
        for (int i = 0; i < etalon.wSize && etalon.lpData != nullptr; ++i) samples.push_back(etalon.lpData[i]);
        etalons.push_back(samples);
    }
    std::cout << nlohmann::ordered_json{{"etalons", etalons}}.dump() << '\n';
    releaseAppState(host, state);
    return 0;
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
