/*
 * Prints the etalon samples as one line of JSON on standard output. The callback refuses stray
 * arguments before any window state is started; printEtalons then takes the table from that state
 * and cuts its flat sample array into one row per etalon. Failures go to standard error, and the
 * status reaches the caller through exitCode.
 */
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/program_etalons.h"
#include "cli/started_window.h"

namespace {

int printEtalons() {
    StartedWindow window;
    if (const std::string failed = window.outOfMemory(); !failed.empty()) {
        std::cerr << "brimolax-cli etalons: " << failed << '\n';
        return kExitMachine;
    }
    const EtalonTable table = etalonTable(window.state);
    nlohmann::ordered_json etalons = nlohmann::ordered_json::array();
    for (int32_t e = 0; e < table.count; ++e) {
        // Etalon e starts at e * size: with a size of 100, etalon 2 takes samples 200 to 299. The
        // product is formed as ptrdiff_t, the iterator's own offset type.
        const auto row = table.samples.begin() + std::ptrdiff_t(e) * table.size;
        etalons.push_back(std::vector<int16_t>(row, row + table.size));
    }
    const std::string line = nlohmann::ordered_json{{"etalons", etalons}}.dump() + '\n';
    // The stream is buffered, so an error such as a full disk may show only at the flush.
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
