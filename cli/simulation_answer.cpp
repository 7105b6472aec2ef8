/*
 * Turns optional argument values into a finished simulation and a piece of it that can be merged.
 * The options first replace single values of the proposal, and the outcome is stored in the
 * AppState. runAnsweredSimulation takes its inputs from that same state, so the dialogs have to be
 * answered before it is called. When it returns true, the sums and the state's error table belong
 * together, and partialResult copies both into one record.
 */
#include "cli/simulation_answer.h"

#include <CLI/CLI.hpp>

#include "cli/options.h"
#include "cli/started_window.h"
#include "model/random_state.h"
#include "platform/printable_text.h"
#include "shell/commands/about.h"
#include "shell/rules/noise_level.h"
#include "shell/rules/simulation_values.h"
#include "state/app_state.h"
#include "stats/rest_error_header.h"

namespace {
// The location parameters dialog answered: what it proposes, with the options given.
LocationParameters locationAnswer(const LocationOptions& o, LocationParameters p) {
    // The cast keeps just the low 16 bits, so values must already lie within 0..65535; 65537 would
    // arrive here as 1. An option left out keeps the proposed value.
    p.wMinPulsesInput = uint16_t(o.from.value_or(p.wMinPulsesInput));
    p.wMaxPulsesInput = uint16_t(o.to.value_or(p.wMaxPulsesInput));
    p.wPulsesIncrement = uint16_t(o.increment.value_or(p.wPulsesIncrement));
    p.wNoiseInitialLevel = uint16_t(o.noiseInitial.value_or(p.wNoiseInitialLevel));
    p.wNoiseSteps = uint16_t(o.noiseSteps.value_or(p.wNoiseSteps));
    p.wNoiseIncrement = uint16_t(o.noiseIncrement.value_or(p.wNoiseIncrement));
    p.wRepeats = uint16_t(o.repeats.value_or(p.wRepeats));
    return p;
}
}  // namespace

void addLocationOptions(CLI::App& command, LocationOptions& options) {
    // The noise maximum goes into the help text only; the noise options are declared with the same
    // lo and hi as the others, which leaves the narrower limit to the later check.
    const std::string maxNoise = std::to_string(kNoiseLevelRange.most);
    const long long lo = kLocationValueRange.least, hi = kLocationValueRange.most;
    addNumber(command, "--from", options.from, "least number of pulses (default: as the dialog proposes)", lo, hi);
    addNumber(command, "--to", options.to, "largest number of pulses (default: as the dialog proposes)", lo, hi);
    addNumber(command, "--incr", options.increment, "step of the number of pulses, 0 is taken as 1 (default 1)", lo,
              hi);
    addNumber(command, "--noise-initial", options.noiseInitial, "first noise level, 0.." + maxNoise + " (default 0)",
              lo, hi);
    addNumber(command, "--noise-steps", options.noiseSteps, "number of noise levels, 1..65535 (default 29)", lo, hi);
    addNumber(command, "--noise-incr", options.noiseIncrement,
              "noise level step; every level stays within 0.." + maxNoise + " (default 5)", lo, hi);
    addNumber(command, "--repeats", options.repeats, "series per pulse count and noise level, 1..65535 (default 100)",
              lo, hi);
}

SettingProblem answerSimulationDialogs(const LocationOptions& options, AppState& state) {
    // Has to precede the proposal, which is worked out from the state as this call leaves it.
    commitSimulationEnergyLevels(state);
    const SimulationDialogValues proposed = proposeSimulationValues(state);
    return setLocationParameters(locationAnswer(options, proposed), state);
}

bool runAnsweredSimulation(StartedWindow& window, const SimulationSlice& slice, SimulationSums& sums,
                           std::string& why) {
    HeadlessHost& host = window.host;
    AppState& state = window.state;
    // Boxes from start-up or an earlier command would otherwise end up in the reason, and the loop
    // below counts on the first box being from this run.
    host.messages.clear();
    SimulationExecution execution{slice.threads, slice.progress};
    execution.slice = slice.slice;
    execution.slices = slice.slices;
    execution.sums = &sums;
    const bool ran = runStatisticalSimulation(host, simulationDialogInputs(state), execution, state);
    // Only a run that completed its slice fills the sums; a failed allocation before or
    // during it may have cost a part of the state the table came from.
    why = window.outOfMemory();
    // The table pointer is tested too, because a caller goes on to read the table after true; a
    // total of 0 counts as not completed.
    if (why.empty() && ran && state.lpRestErrorHeader && sums.total != 0) return true;
    // The summary box comes first; what follows says why the run stopped.
    if (why.empty()) {
        // Boxes "S", "A", "B" give "A; B"; with one box or none the reason stays empty.
        for (size_t i = 1; i < host.messages.size(); ++i) why += (why.empty() ? "" : "; ") + host.messages[i].text;
        why = printableText(why);
    }
    return false;
}

PartialResult partialResult(const SimulationSums& sums, long slice, long slices, const RestErrorHeader& table) {
    PartialResult p;
    p.version = programVersion();
    // Reads p.version, so the version must be set first.
    p.fingerprint = fingerprintWithVersion(sums.fingerprint, p.version);
    p.slice = slice;
    p.slices = slices;
    p.first = sums.first;
    p.end = sums.end;
    p.total = sums.total;
    p.repeats = table.repeats;
    p.pulses.assign(table.wPulseValues, table.wPulseValues + table.wVariousPulses);
    p.levels.assign(table.lpNoiseLevel, table.lpNoiseLevel + table.wNoiseLevels);
    const CellRange cells = cellsTouched(p.first, p.end, p.repeats);
    // Copies just the cells this slice touched: p.cells[0] is cell number cells.first of the whole
    // table. The offset isn't stored, but follows again from first, end and repeats.
    p.cells.assign(sums.cells.begin() + long(cells.first), sums.cells.begin() + long(cells.end));
    return p;
}
