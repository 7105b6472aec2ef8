#pragma once
// Subsets assembled in the subset panel row by row and stored into the series, as a
// user does before tuple recognition.
#include <initializer_list>

#include "shell/commands/panel_commands.h"
#include "state/app_state.h"
#include "state/selection_panels.h"

// The panel must be prepared.
inline void storeSubsets(Host& host, AppState& state, std::initializer_list<std::initializer_list<int32_t>> rows) {
    for (const auto& row : rows) {
        clearSelection(host, state.subsetPanel, state);
        for (int32_t etalon : row) addEtalonToSelection(host, etalon, state.subsetPanel, state);
        acceptSelection(state.subsetPanel);
    }
    storeAllSubsets(host, state);
}
