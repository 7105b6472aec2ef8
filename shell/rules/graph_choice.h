#pragma once
// Which graph of the last completed simulation is shown (the statistics dialogs 113 and
// 114, brimolax-cli simulate's --graph, --view, --bounds and --upper-bound).
#include <cstdint>
#include <optional>

#include "shell/rules/setting_problem.h"

struct AppState;

// The graphs' top is a thousand times the fixed upper bound, in 32 bits, and they
// divide by it.
constexpr double kLeastUpperBound = 0.001;
constexpr double kLargestUpperBound = 1000;

struct GraphChoice {
    int32_t handlingCase = 1;  // 1 restoring, 2 detection, 3 recognition error
    int32_t viewCase = 1;      // 1 componentwise, 2 summary
    bool fixedUpperBound = false;
    double upperBound = 0;               // taken only with fixedUpperBound
    std::optional<bool> boundsIncluded;  // dialog 113 has no "bounds incl." and leaves it
};

// A fixed upper bound within kLeastUpperBound..kLargestUpperBound.
SettingProblem checkUpperBound(double bound);

// The choice set, or nothing when its fixed upper bound is refused. Without a fixed
// bound the last one is kept.
SettingProblem setGraphChoice(const GraphChoice& choice, AppState& state);

// Detection error (2): componentwise 2, summary 3. Recognition error (3): componentwise 4,
// summary 5, each with the bound curves (12, 13) when bounds are included. Anything else
// is the restoring error: componentwise 0, summary 1.
int32_t graphModeFor(int32_t handlingCase, int32_t viewCase, int32_t boundsIncluded);
