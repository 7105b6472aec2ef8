#include "shell/commands/table_export.h"

#include <optional>
#include <string>

#include "detect/chain_table_csv.h"
#include "detect/chains_header.h"
#include "platform/file_replace.h"
#include "platform/host.h"
#include "shell/commands/statistics_display.h"
#include "state/app_state.h"
#include "stats/error_table_csv.h"

namespace {

struct TableDescription {
    const char* caption;      // of its message boxes
    const char* dialogTitle;  // of its save dialog
    const char* missing;      // why there is nothing to save or copy
};

TableDescription describe(TableKind kind) {
    if (kind == TableKind::Chains)
        return {" Chain table ", "Chain Table File Name", "There is no chain table: process a series first."};
    return {" Error table ", "Error Table File Name",
            "There is no complete simulation: run Statistical Simulation first."};
}

// The table's CSV, or none (said in a message box) while there is no table.
std::optional<std::string> tableText(Host& host, const AppState& state, TableKind kind) {
    if (kind == TableKind::Chains && state.lpChainsHeader != nullptr && state.lpChainsHeader->wDescribed > 1)
        return chainTableCsv(*state.lpChainsHeader);
    if (kind == TableKind::Errors && simulationResultShown(state)) return errorTableCsv(*state.lpRestErrorHeader);
    host.messageBox(describe(kind).missing, describe(kind).caption, MessageIcon::None);
    return std::nullopt;
}

}  // namespace

int saveTableAs(Host& host, const AppState& state, TableKind kind) {
    // Taken before the dialog: what is saved is the table the user saw when asking.
    const std::optional<std::string> text = tableText(host, state, kind);
    if (!text) return 0;
    SaveFileRequest request;
    request.title = describe(kind).dialogTitle;
    request.filters = {{"CSV Files", "*.csv"}};
    request.defaultExtension = "csv";
    const std::optional<std::string> path = host.chooseSaveFile(request);
    if (!path) return 0;
    if (const std::string problem = replaceFile(*path, *text); !problem.empty()) {
        host.messageBox(problem, describe(kind).caption, MessageIcon::None);
        return 0;
    }
    return 1;
}

int copyTable(Host& host, const AppState& state, TableKind kind) {
    const std::optional<std::string> text = tableText(host, state, kind);
    if (!text) return 0;
    host.setClipboardText(*text);
    return 1;
}
