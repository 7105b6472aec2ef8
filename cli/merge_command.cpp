// brimolax-cli merge: the partial results of the N slices of one sharded simulation
// added up into the error table, printed as CSV exactly as the unsharded run prints it.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/partial_file.h"
#include "cli/table_output.h"
#include "platform/allocation.h"
#include "platform/file_replace.h"
#include "platform/headless/headless_host.h"
#include "platform/printable_text.h"
#include "stats/rest_error_header.h"
#include "stats/simulation_run.h"

namespace {

namespace fs = std::filesystem;

struct MergeOptions {
    std::vector<std::string> files;
    std::string csv;
};

struct Part {
    std::string file;
    PartialResult result;
};

bool sameSimulation(const PartialResult& a, const PartialResult& b) {
    return a.version == b.version && a.fingerprint == b.fingerprint && a.slices == b.slices && a.total == b.total &&
           a.repeats == b.repeats && a.pulses == b.pulses && a.levels == b.levels;
}

// The table the unsharded run would have filled, from the added sums: its CSV, or why
// there is none.
struct MergedTable {
    std::string csv;
    std::string error;
    bool noMemory = false;  // the machine failed, not the parts
};

// The axes are made the way the simulation command makes them, and must come out as
// the parts say.
MergedTable tableOf(const PartialResult& axes, const std::vector<CombinationSums>& cells) {
    HeadlessHost host{Rect{0, 0, 1, 1}};
    const long failedBefore = failedAllocationCount();
    const auto pulses = uint16_t(axes.pulses.size());
    const auto levels = uint16_t(axes.levels.size());
    auto step = [](const std::vector<int16_t>& axis) {
        return axis.size() > 1 ? uint16_t(axis[1] - axis[0]) : uint16_t(1);
    };
    const auto release = [&host](RestErrorHeader* table) { freeRestErrHeader(host, table); };
    const std::unique_ptr<RestErrorHeader, decltype(release)> table(
        getRestErrHeader(host, pulses, levels, axes.repeats, nullptr), release);
    MergedTable merged;
    if (table &&
        initRestErrHeader(host, pulses, uint16_t(axes.pulses[0]), step(axes.pulses), levels, uint16_t(axes.levels[0]),
                          step(axes.levels), axes.repeats, table.get()) &&
        std::equal(axes.pulses.begin(), axes.pulses.end(), table->wPulseValues) &&
        std::equal(axes.levels.begin(), axes.levels.end(), table->lpNoiseLevel)) {
        storeSimulationSums(cells, axes.repeats, *table);
        merged.csv = csvTable(*table);
    } else if (failedAllocationCount() != failedBefore) {
        merged.noMemory = true;
        for (const RecordedMessage& message : host.messages)
            merged.error += (merged.error.empty() ? "" : "; ") + message.text;
        merged.error = "out of memory: " + merged.error;
    } else {
        merged.error = "the table's axes in the parts are not those of a simulation";
    }
    return merged;
}

int merge(const MergeOptions& options) {
    auto refuse = [](const std::string& text) {
        std::cerr << "brimolax-cli merge: " << printableText(text) << '\n';
        return kExitUsage;
    };
    if (!options.csv.empty())
        if (const std::string problem = checkOutputFile(options.csv); !problem.empty())
            return refuse("--csv: " + problem);
    std::vector<Part> parts;
    std::map<long, const Part*> bySlice;
    for (const std::string& file : options.files) {
        // A device or a pipe may never end (/dev/zero): only a file of known size is read.
        std::error_code error;
        if (fs::exists(file, error) && !fs::is_regular_file(file, error)) return refuse(file + ": not a regular file");
        std::ifstream in(file, std::ios::binary);
        const auto size = fs::file_size(file, error);
        if (!in || error) return refuse(file + ": cannot be read");
        // Read into a string of its size: a stream's copy would take a failed allocation
        // for the end of the file, and report memory running out as a damaged part.
        std::string text(size, '\0');
        if (!in.read(text.data(), std::streamsize(size))) return refuse(file + ": cannot be read");
        Part part{file, {}};
        if (const std::string why = parsePartialResult(text, part.result); !why.empty())
            return refuse(file + ": damaged partial result: " + why);
        parts.push_back(std::move(part));
    }
    for (const Part& part : parts) {
        const PartialResult& first = parts.front().result;
        if (!sameSimulation(part.result, first))
            return refuse(part.file + ": a slice of another simulation than " + parts.front().file +
                          (part.result.version != first.version ? " (another program version)" : ""));
        const auto [at, fresh] = bySlice.emplace(part.result.slice, &part);
        if (!fresh)
            return refuse(part.file + ": slice " + std::to_string(part.result.slice) + "/" +
                          std::to_string(part.result.slices) + " given twice (also " + at->second->file + ")");
    }
    const PartialResult& axes = parts.front().result;
    for (long slice = 1; slice <= axes.slices; ++slice) {
        if (bySlice.count(slice)) continue;
        std::string given;
        for (const auto& [number, part] : bySlice)
            given += (given.empty() ? "" : ", ") + part->file + " (" + std::to_string(number) + "/" +
                     std::to_string(axes.slices) + ")";
        return refuse("slice " + std::to_string(slice) + "/" + std::to_string(axes.slices) +
                      " is missing; given: " + given);
    }

    std::vector<CombinationSums> cells(axes.cells.size());
    for (const Part& part : parts)
        for (size_t c = 0; c < cells.size(); ++c) addCombinationSums(part.result.cells[c], cells[c]);
    const MergedTable table = tableOf(axes, cells);
    if (table.noMemory) {
        std::cerr << "brimolax-cli merge: " << printableText(table.error) << '\n';
        return kExitMachine;
    }
    if (!table.error.empty()) return refuse(parts.front().file + ": " + table.error);
    const std::string& csv = table.csv;
    if (options.csv.empty()) {
        if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0) {
            std::cerr << "brimolax-cli merge: standard output: " << std::strerror(errno) << '\n';
            return kExitMachine;
        }
    } else if (const std::string failed = replaceFile(options.csv, csv); !failed.empty()) {
        std::cerr << "brimolax-cli merge: --csv: " << failed << '\n';
        return kExitMachine;
    }
    return kExitDone;
}

}  // namespace

void addMergeCommand(CLI::App& app, int& exitCode) {
    CLI::App* command =
        app.add_subcommand("merge",
                           "add up the partial results of the N slices of one sharded simulation (simulate --shard I/N "
                           "--partial FILE); the error table as CSV, the same bytes as the unsharded run. A missing or "
                           "repeated slice, parts of different simulations or a damaged file: status 2, no table");
    command->allow_extras();
    auto options = std::make_shared<MergeOptions>();
    command->add_option("files", options->files, "the partial result files, one per slice, in any order")
        ->type_name("FILE")
        ->required();
    command->add_option("--csv", options->csv, "write the table to FILE instead of standard output")->type_name("FILE");
    command->callback([command, options, &exitCode] {
        if (const std::string extra = unexpectedArguments(*command); !extra.empty()) {
            std::cerr << "brimolax-cli merge: " << extra << '\n';
            exitCode = kExitUsage;
            return;
        }
        exitCode = merge(*options);
    });
}
