// brimolax-cli merge: the partial results of the N slices of one sharded simulation
// added up into the error table, printed as CSV exactly as the unsharded run prints it.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/part_merge.h"
#include "cli/partial_file.h"
#include "platform/file_replace.h"
#include "platform/printable_text.h"
#include "stats/error_table_csv.h"

namespace {

namespace fs = std::filesystem;

struct MergeOptions {
    std::vector<std::string> files;
    // Empty means standard output. The option refuses an empty name, so an empty string here can
    // only mean that --csv was not given.
    std::string csv;
};

// The table is written only after every part has been read and merged, so a refused merge prints
// no table. Status 2 stands for arguments or parts the user can correct, status 3 for memory
// running out or a failed write.
int merge(const MergeOptions& options) {
    auto refuse = [](const std::string& text) {
        std::cerr << "brimolax-cli merge: " << printableText(text) << '\n';
        return kExitUsage;
    };
    if (options.files.empty())
        return refuse("the partial result files are missing: brimolax-cli merge FILE... [--csv OUT]");
    if (!options.csv.empty()) {
        // Tested before any part is read, so a path that cannot be written is reported without the
        // work of the merge.
        if (const std::string problem = checkOutputFile(options.csv); !problem.empty())
            return refuse("--csv: " + problem);
        // The table replaces the file it is written to, so an output that is also an input would
        // destroy that partial result.
        for (const std::string& file : options.files)
            if (sameFile(options.csv, file)) return refuse("--csv: " + options.csv + ": one of the files to merge");
    }
    std::vector<NamedPart> parts;
    for (const std::string& file : options.files) {
        // A device or a pipe may never end (/dev/zero): only a file of known size is read.
        std::error_code error;
        // A missing file passes this test and is refused below, where the stream has failed to
        // open.
        if (fs::exists(file, error) && !fs::is_regular_file(file, error)) return refuse(file + ": not a regular file");
        std::ifstream in(file, std::ios::binary);
        const auto size = fs::file_size(file, error);
        // On failure file_size returns the largest value of its type, so error has to be tested
        // before a string of that size is made.
        if (!in || error) return refuse(file + ": cannot be read");
        // Read into a string of its size: a stream's copy would take a failed allocation
        // for the end of the file, and report memory running out as a damaged part.
        std::string text(size, '\0');
        // A file that became shorter after its size was taken fails here, instead of being parsed
        // with zero bytes at its end.
        if (!in.read(text.data(), std::streamsize(size))) return refuse(file + ": cannot be read");
        NamedPart part{file, {}};
        if (const std::string why = parsePartialResult(text, part.result); !why.empty())
            return refuse(file + ": damaged partial result: " + why);
        parts.push_back(std::move(part));
    }
    const MergedTable merged = mergeParts(parts);
    // Asked before the table is tested: a merge that ran out of memory has no table either, and
    // would otherwise end with status 2.
    if (merged.noMemory) {
        std::cerr << "brimolax-cli merge: " << printableText(merged.error) << '\n';
        return kExitMachine;
    }
    if (!merged.table) return refuse(merged.error);
    const std::string csv = errorTableCsv(*merged.table);
    if (options.csv.empty()) {
        if (std::fwrite(csv.data(), 1, csv.size(), stdout) != csv.size() || std::fflush(stdout) != 0) {
            std::cerr << "brimolax-cli merge: standard output: " << std::strerror(errno) << '\n';
            return kExitMachine;
        }
    } else if (const std::string failed = replaceFiles({{options.csv, csv}}); !failed.empty()) {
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
    // The parser keeps references to these fields, so they must outlive this function. The
    // callback's copy of the shared pointer holds them as long as the command keeps its callback.
    auto options = std::make_shared<MergeOptions>();
    command->add_option("files", options->files, "the partial result files, one per slice, in any order")
        ->type_name("FILE")
        ->check(fileName());
    command->add_option("--csv", options->csv, "write the table to FILE instead of standard output")
        ->type_name("FILE")
        ->check(fileName());
    command->callback([command, options, &exitCode] {
        if (const std::string extra = unexpectedArguments(*command); !extra.empty()) {
            std::cerr << "brimolax-cli merge: " << extra << '\n';
            exitCode = kExitUsage;
            return;
        }
        exitCode = merge(*options);
    });
}
