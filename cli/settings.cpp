/*
 * Carries command-line settings into an AppState and turns each refusal into one line that names
 * the option at fault. addSettingOptions binds options to the fields of a CliSettings; once
 * parsing has filled it, applySettings walks the fields in a fixed order and stops at the first
 * error. The order matters because later steps read what earlier ones left in the state: groups of
 * etalons are checked against the required flags, and the tuple check at the end looks at the
 * stored subsets. Rules report a SettingProblem, which outcomeOf converts to a SettingsOutcome
 * with the help of optionNaming.
 */
#include "cli/settings.h"

#include <CLI/CLI.hpp>

#include <iterator>

#include "cli/etalon_groups.h"
#include "cli/options.h"
#include "model/random_state.h"
#include "model/task_codes.h"
#include "platform/host.h"
#include "shell/commands/panel_commands.h"
#include "shell/commands/settings_commands.h"
#include "shell/rules/lost_data.h"
#include "shell/rules/noise_level.h"
#include "shell/rules/pulse_count.h"
#include "shell/rules/required_etalons.h"
#include "shell/rules/series_geometry.h"
#include "shell/rules/subset_settings.h"
#include "state/app_state.h"
#include "state/selection_panels.h"

namespace {

// Etalon numbers start at 1 and EtalonFlags at index 0, so etalon 5 is looked up at index 4. The
// number is not checked here: 0 would read before the array, so callers must pass one that is
// already within the etalon set.
bool isRequired(const AppState& state, int etalon) {
    return (state.EtalonFlags[etalon - 1] & kEtalonRequired) != 0;
}

// Says which etalons are required, and why when Detection chose them.
std::string notRequired(int etalon, const AppState& state) {
    std::string text = "etalon " + std::to_string(etalon) + " is not required";
    if (state.wTaskCase == kTaskDetection) {
        return text + ": Detection narrowed the required list to the current etalon " +
               std::to_string(state.dwEtalonNumber) + " (give --required after it to widen the list)";
    }
    std::string list;
    // The comma goes in front of each number but the first, so 1, 5 and 7 give "1,5,7"; with no
    // required etalon the list stays empty and is printed as "none".
    for (int k = 0; k < state.wRequiredNumber; ++k) {
        list += (list.empty() ? "" : ",") + std::to_string(state.lpRequiredList[k]);
    }
    return text + " (required: " + (list.empty() ? "none" : list) + ")";
}

// Panels offer the required etalons only, kPanelSlots to a group, rowCapacity groups.
std::string checkGroups(const std::string& option, const EtalonGroups& groups, int32_t rowCapacity,
                        const AppState& state) {
    // The number of groups is compared before any etalon is looked at, so the first error is about
    // the whole list. Nothing here changes the state, which lets callers run this check before
    // they touch the panel's selection.
    if (static_cast<int32_t>(groups.size()) > rowCapacity) {
        return option + ": at most " + std::to_string(rowCapacity) + " groups are stored";
    }
    for (const auto& group : groups) {
        if (static_cast<int32_t>(group.size()) > kPanelSlots) {
            return option + ": at most " + std::to_string(kPanelSlots) + " etalons in a group";
        }
        for (int etalon : group) {
            if (!isRequired(state, etalon)) return option + ": " + notRequired(etalon, state);
        }
    }
    return {};
}

// An option that was not given passes. The test for less than 1 comes first, so a negative number
// never reaches the cast to an unsigned type, where it would look huge. With 2 groups, 1 and 2
// pass and 3 is refused; with no groups every given number is.
std::string checkCurrent(const std::string& option, const std::optional<int>& current, std::size_t count) {
    if (current && (*current < 1 || static_cast<std::size_t>(*current) > count)) {
        return option + ": " + std::to_string(*current) + " is not one of the " + std::to_string(count) +
               " stored groups";
    }
    return {};
}

// Memory failure is tested first because it names no option and sets noMemory, which lets the
// caller tell a failed machine from a bad value. Otherwise the problem's text gets its option in
// front, for example "--tmax: " for SettingField::Tmax.
SettingsOutcome outcomeOf(const SettingProblem& problem) {
    if (problem.noMemory) return {"out of memory: " + problem.text, true};
    if (!problem) return {};
    return {std::string(optionNaming(problem.field)) + ": " + problem.text};
}

// Length and both bounds go to the rule together, so one that was not given is filled in from the
// state: with --tmin alone, the new Tmin is judged against the Tmax already there. With none of
// the three given the rule is not called at all.
SettingsOutcome applyGeometry(Host& host, const CliSettings& settings, AppState& state) {
    if (!settings.length && !settings.tmin && !settings.tmax) return {};
    SettingProblem problem =
        setSeriesGeometry(host, settings.length.value_or(state.dwSeriesLengthRequested),
                          settings.tmin.value_or(state.wTmin), settings.tmax.value_or(state.wTmax), state);
    // The bounds are refused together: name the one that was given.
    if (problem.field == SettingField::Tmax && !settings.tmax && settings.tmin) problem.field = SettingField::Tmin;
    return outcomeOf(problem);
}

// An empty vector stands for an option that was not given, so this path cannot ask for an empty
// required list.
SettingsOutcome applyRequired(const CliSettings& settings, AppState& state) {
    if (settings.required.empty()) return {};
    return outcomeOf(requireExactly(settings.required, state));
}

// Parses, prepares the panel, checks, fills the panel and stores, in that order. Preparing comes
// before checkGroups because the limit on groups is the panel's own rowCapacity. An error on the
// way returns before storeAlphabets, so alphabets are stored only when every group was taken.
SettingsOutcome applyAlphabets(Host& host, const CliSettings& settings, AppState& state) {
    if (!settings.alphabets) return {};
    EtalonGroups groups;
    if (std::string error = parseEtalonGroups("--alphabets", *settings.alphabets, kEtalonSetSize, groups);
        !error.empty())
        return {error};
    if (!prepareSelectionPanel(host, state.alphabetPanel, state))
        return {"out of memory: the alphabet panel could not be prepared", true};
    if (std::string error = checkGroups("--alphabets", groups, state.alphabetPanel.rowCapacity, state);
        !error.empty()) {
        return {error};
    }
    if (std::string error = checkCurrent("--current-alphabet", settings.currentAlphabet, groups.size());
        !error.empty()) {
        return {error};
    }
    for (const auto& group : groups) {
        for (int etalon : group) {
            // The panel ignores an etalon already put into an alphabet.
            if (!addEtalonToSelection(host, etalon, state.alphabetPanel, state)) {
                return {"--alphabets: etalon " + std::to_string(etalon) + " is given twice"};
            }
        }
        // Closes the group just added, so "1,2;3,4" is accepted as two alphabets rather than one
        // of four etalons.
        acceptSelection(state.alphabetPanel);
    }
    // Set after the loop, since accepting groups would otherwise have the last word on the current
    // row, and before storing. The value counts from 1, and checkCurrent has already held it to
    // the number of groups.
    if (settings.currentAlphabet) state.alphabetPanel.currentRow = *settings.currentAlphabet;
    storeAlphabets(host, state);
    return {};
}

// Clears the selection first, so that nothing left from the group before, or from an earlier use
// of the panel, ends up in this subset.
void assembleSubset(Host& host, const std::vector<int>& group, AppState& state) {
    clearSelection(host, state.subsetPanel, state);
    for (int etalon : group) addEtalonToSelection(host, etalon, state.subsetPanel, state);
}

// Follows the same path as applyAlphabets on the subset panel, but starts each group from a
// cleared selection and then accepts it as a row of its own.
SettingsOutcome applySubsets(Host& host, const CliSettings& settings, AppState& state) {
    if (!settings.subsets) return {};
    EtalonGroups groups;
    if (std::string error = parseEtalonGroups("--subsets", *settings.subsets, kEtalonSetSize, groups); !error.empty())
        return {error};
    if (!prepareSelectionPanel(host, state.subsetPanel, state))
        return {"out of memory: the subset panel could not be prepared", true};
    if (std::string error = checkGroups("--subsets", groups, state.subsetPanel.rowCapacity, state); !error.empty()) {
        return {error};
    }
    if (std::string error = checkCurrent("--current-subset", settings.currentSubset, groups.size()); !error.empty()) {
        return {error};
    }
    for (const auto& group : groups) {
        assembleSubset(host, group, state);
        acceptSelection(state.subsetPanel);
    }
    // As with the alphabets, the choice of the current row has to follow the last accepted group
    // and come before the subsets are stored.
    if (settings.currentSubset) state.subsetPanel.currentRow = *settings.currentSubset;
    storeAllSubsets(host, state);
    return {};
}

// Puts one group together on the panel and stores it directly, without accepting it as a row. It
// shares subsetPanel with applySubsets, which is called first.
SettingsOutcome applySubset(Host& host, const CliSettings& settings, AppState& state) {
    if (!settings.subset) return {};
    EtalonGroups groups;
    if (std::string error = parseEtalonGroups("--subset", *settings.subset, kEtalonSetSize, groups); !error.empty())
        return {error};
    // The text is parsed as a list of groups, so "1,2;3" arrives as two and is refused here. This
    // also guarantees that groups[0] exists below.
    if (groups.size() != 1) return {"--subset: one subset, etalon numbers separated by commas"};
    if (!prepareSelectionPanel(host, state.subsetPanel, state))
        return {"out of memory: the subset panel could not be prepared", true};
    // With exactly one group the capacity of 1 cannot be exceeded; what this call can still refuse
    // is too many etalons or one that is not required.
    if (std::string error = checkGroups("--subset", groups, 1, state); !error.empty()) return {error};
    assembleSubset(host, groups[0], state);
    storeSingleSubset(host, state);
    return {};
}

// One given setting is enough to set all three; the other two are passed back with the values the
// state already holds.
SettingsOutcome applySubsetSettings(Host& host, const CliSettings& settings, AppState& state) {
    if (!settings.subsetMode && !settings.subsetPosition && !settings.subsetProceeding) return {};
    if (SettingsOutcome outcome =
            outcomeOf(setSubsetSettings(settings.subsetMode.value_or(state.wSubsetEmployment),
                                        settings.subsetPosition.value_or(state.wSubsetInitPosition),
                                        settings.subsetProceeding.value_or(state.wSubsetProceeding), state));
        !outcome.error.empty())
        return outcome;
    // As the Subset settings dialog's OK goes on.
    storeSubsetSelection(host, state);
    return {};
}

// The task and series type the next run takes, and what it still lacks.
SettingsOutcome checkTupleTask(const AppState& state) {
    const SettingProblem problem = checkTupleSelection(state);
    if (!problem) return {};
    // Computed from the chosen task and series type, where checkSimulationSelection reads
    // wTaskCase. The result only selects the hint added to the message; whether there is a problem
    // was decided above.
    const bool recognition = computeTaskCase(state.wTaskType, state.wSeriesType) == kTaskCaseTupleRecognition;
    return {problem.text + (recognition ? " (tuple recognition needs the subsets stored with --subsets)"
                                        : " (tuple detection needs a subset: --subset or --subsets)")};
}

}  // namespace

// Meant to follow a successful applySettings, as in simulate, because it judges the subsets and
// the task already in the state. The outcome leaves noMemory false, so a refusal counts as the
// user's.
SettingsOutcome checkSimulationSelection(const AppState& state) {
    const SettingProblem problem = checkSimulationSubsets(state);
    if (!problem) return {};
    return {problem.text + (state.wTaskCase == kTaskCaseTupleRecognition
                                ? " (tuple recognition needs the subsets stored with --subsets)"
                                : " (a simulation of a tuple series needs a subset: --subset or --subsets)")};
}

// Returns string literals, so the caller frees nothing. Options declared elsewhere are named too:
// simulate looks up the problem from its dialog answers here. There is no default case, so a
// compiler that warns about unhandled enumerators can point out a field added later.
const char* optionNaming(SettingField field) {
    switch (field) {
        case SettingField::SeriesType:
            return "--series-type";
        case SettingField::Task:
            return "--task";
        case SettingField::SeriesLength:
            return "--length";
        case SettingField::Tmin:
            return "--tmin";
        case SettingField::Tmax:
            return "--tmax";
        case SettingField::PulsesNumber:
            return "--pulses";
        case SettingField::NoiseLevel:
            return "--noise";
        // The saved energy levels are set with the lost data level.
        case SettingField::LostDataLevel:
        case SettingField::SavedEnergyMaking:
        case SettingField::SavedEnergyProcessing:
            return "--lost-data";
        case SettingField::Required:
            return "--required";
        case SettingField::Alphabets:
            return "--alphabets";
        case SettingField::CurrentAlphabet:
            return "--current-alphabet";
        // A missing tuple selection is reported under the same option as the stored subsets,
        // though --subset may also supply it in detection.
        case SettingField::Subsets:
        case SettingField::TupleSelection:
            return "--subsets";
        case SettingField::CurrentSubset:
            return "--current-subset";
        case SettingField::Subset:
            return "--subset";
        case SettingField::SubsetEmployment:
            return "--subset-mode";
        case SettingField::SubsetInitPosition:
            return "--subset-position";
        case SettingField::SubsetProceeding:
            return "--subset-proceeding";
        case SettingField::FromPulses:
            return "--from";
        case SettingField::ToPulses:
            return "--to";
        case SettingField::NoiseInitialLevel:
            return "--noise-initial";
        case SettingField::NoiseSteps:
            return "--noise-steps";
        case SettingField::NoiseIncrement:
            return "--noise-incr";
        case SettingField::Repeats:
            return "--repeats";
        case SettingField::UpperBound:
            return "--upper-bound";
        case SettingField::EtalonNumber:
        case SettingField::None:
            break;
    }
    return "";
}

// The options keep references to the fields of settings, which must therefore outlive the parsing;
// addSimulateCommand holds it in a shared pointer for that.
void addSettingOptions(CLI::App& command, CliSettings& settings) {
    // The accepted values come from kChoosableSeriesTypes while the help text lists them by hand,
    // so a change to the array needs the same change in the text. The task option below works the
    // same way.
    command.add_option("--series-type", settings.seriesType, "series type: 1, 2, 4, 8, 36 or 40")
        ->type_name("TYPE")
        ->transform(wholeNumberOf({std::begin(kChoosableSeriesTypes), std::end(kChoosableSeriesTypes)}));
    command.add_option("--task", settings.task, "task type: 1, 2, 4, 64 or 48")
        ->type_name("TASK")
        ->transform(wholeNumberOf({std::begin(kChoosableTaskTypes), std::end(kChoosableTaskTypes)}));
    addNumber(command, "--length", settings.length, "series length in samples", kSeriesLengthRange);
    addNumber(command, "--tmin", settings.tmin, "least distance between pulse starts", kIntervalRange);
    addNumber(command, "--tmax", settings.tmax, "largest distance between pulse starts", kIntervalRange);
    addNumber(command, "--pulses", settings.pulses, "requested number of pulses", kRequestedPulsesRange);
    addNumber(command, "--noise", settings.noise, "requested noise level", kNoiseLevelRange);
    addNumber(command, "--lost-data", settings.lostData, "requested lost data level in percent", kPercentRange);
    // The delimiter splits one argument into elements, so "1,5,7" becomes three numbers, each
    // checked against the etalon set on its own.
    command.add_option("--required", settings.required, "exactly these etalons are required (1..20), e.g. 1,5,7")
        ->type_name("LIST")
        ->delimiter(',')
        ->transform(wholeNumberIn(1, kEtalonSetSize));
    CLI::Option* alphabets = command.add_option("--alphabets", settings.alphabets,
                                                "alphabets to store, groups of etalons, e.g. \"1,2;3,4\"");
    alphabets->type_name("GROUPS");
    // kPanelSlots is only the outer limit known at parsing time; checkCurrent later compares the
    // number with the groups really given. The option is refused without --alphabets.
    addNumber(command, "--current-alphabet", settings.currentAlphabet,
              "current stored alphabet, 1-based (default: the last)", 1, kPanelSlots)
        ->needs(alphabets);
    CLI::Option* subsets =
        command.add_option("--subsets", settings.subsets, "subsets to store, groups of etalons, e.g. \"1,2;3,4\"");
    subsets->type_name("GROUPS");
    addNumber(command, "--current-subset", settings.currentSubset, "current stored subset, 1-based (default: the last)",
              1, kPanelSlots)
        ->needs(subsets);
    command.add_option("--subset", settings.subset, "the single subset, e.g. 1,2,3")->type_name("LIST");
    addNumber(command, "--subset-mode", settings.subsetMode, "subset employment", kSubsetEmploymentRange, "default 4");
    addNumber(command, "--subset-position", settings.subsetPosition, "subset init position", kSubsetInitPositionRange,
              "default 1");
    addNumber(command, "--subset-proceeding", settings.subsetProceeding, "subset proceeding", kSubsetProceedingRange,
              "default 1");
}

// Stops at the first error and does not undo the steps before it, so after a failure the state may
// be partly changed and should not be used for a run.
SettingsOutcome applySettings(Host& host, const CliSettings& settings, AppState& state) {
    if (settings.seriesType) chooseSeriesType(host, uint16_t(*settings.seriesType), state);
    if (settings.task) chooseTaskType(host, uint16_t(*settings.task), state);
    if (SettingsOutcome outcome = applyGeometry(host, settings, state); !outcome.error.empty()) return outcome;
    if (settings.pulses) {
        if (SettingsOutcome outcome = outcomeOf(setRequestedPulses(*settings.pulses, state)); !outcome.error.empty())
            return outcome;
    }
    // This tests whether the option was given, not its value, so a level of 0 would still be
    // passed to the rule.
    if (settings.noise) {
        if (SettingsOutcome outcome = outcomeOf(setRequestedNoiseLevel(*settings.noise, state)); !outcome.error.empty())
            return outcome;
    }
    if (settings.lostData) {
        if (SettingsOutcome outcome = outcomeOf(setRequestedLostDataLevel(*settings.lostData, state));
            !outcome.error.empty())
            return outcome;
    }
    // The required list has to be settled before alphabets and subsets, whose etalons are checked
    // against it, and after the task, since choosing Detection narrows it.
    if (SettingsOutcome outcome = applyRequired(settings, state); !outcome.error.empty()) return outcome;
    if (SettingsOutcome outcome = applyAlphabets(host, settings, state); !outcome.error.empty()) return outcome;
    if (SettingsOutcome outcome = applySubsets(host, settings, state); !outcome.error.empty()) return outcome;
    if (SettingsOutcome outcome = applySubset(host, settings, state); !outcome.error.empty()) return outcome;
    if (SettingsOutcome outcome = applySubsetSettings(host, settings, state); !outcome.error.empty()) return outcome;
    return checkTupleTask(state);
}
