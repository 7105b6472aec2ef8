#include "cli/settings.h"

#include <CLI/CLI.hpp>

#include <sstream>

#include "shell/app_state.h"
#include "shell/command_handler.h"
#include "shell/command_ids.h"
#include "shell/selection_panels.h"
#include "shell/series_geometry.h"

namespace {

using Groups = std::vector<std::vector<int>>;

int seriesTypeCommand(int seriesType) {
    switch (seriesType) {
        case kSeriesFixedWhole: return kMenuSeriesFixedWhole;
        case kSeriesUnfixedWhole: return kMenuSeriesUnfixedWhole;
        case kSeriesFixedCutOff: return kMenuSeriesFixedCutOff;
        case kSeriesUnfixedCutOff: return kMenuSeriesUnfixedCutOff;
        case kSeriesFixedTuples: return kMenuSeriesFixedTuples;
        default: return kMenuSeriesUnfixedTuples;
    }
}

int taskCommand(int task) {
    switch (task) {
        case kTaskDetection: return kMenuTaskDetection;
        case kTaskRecognition: return kMenuTaskRecognition;
        case kTaskJoint: return kMenuTaskJoint;
        case kTaskSeriesProcessing: return kMenuTaskSeriesProcessing;
        default: return kMenuTaskAlphabet;
    }
}

// "a,b;c,d" -> {{a, b}, {c, d}}; every entry an etalon number 1..20.
std::string parseGroups(const std::string& option, const std::string& text, Groups& groups) {
    std::string group;
    std::istringstream groupStream(text);
    while (std::getline(groupStream, group, ';')) {
        groups.emplace_back();
        std::string entry;
        std::istringstream entryStream(group);
        while (std::getline(entryStream, entry, ',')) {
            std::size_t used = 0;
            int number = 0;
            try {
                number = std::stoi(entry, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || entry.find_first_not_of(' ', used) != std::string::npos) {
                return option + ": '" + entry + "' is not an etalon number";
            }
            if (number < 1 || number > kEtalonSetSize) {
                return option + ": etalon " + std::to_string(number) + " is outside 1..20";
            }
            groups.back().push_back(number);
        }
        if (groups.back().empty()) return option + ": an empty group in '" + text + "'";
    }
    if (groups.empty()) return option + ": no etalon given";
    return {};
}

bool isRequired(const AppState& state, int etalon) {
    return (state.EtalonFlags[etalon - 1] & kEtalonRequired) != 0;
}

// Panels offer the required etalons only, kPanelSlots to a group, rowCapacity groups.
std::string checkGroups(const std::string& option, const Groups& groups, int32_t rowCapacity,
                        const AppState& state) {
    if (static_cast<int32_t>(groups.size()) > rowCapacity) {
        return option + ": at most " + std::to_string(rowCapacity) + " groups are stored";
    }
    for (const auto& group : groups) {
        if (static_cast<int32_t>(group.size()) > kPanelSlots) {
            return option + ": at most " + std::to_string(kPanelSlots) + " etalons in a group";
        }
        for (int etalon : group) {
            if (!isRequired(state, etalon)) return option + ": etalon " + std::to_string(etalon) + " is not required";
        }
    }
    return {};
}

std::string checkCurrent(const std::string& option, const std::optional<int>& current, std::size_t count) {
    if (current && (*current < 1 || static_cast<std::size_t>(*current) > count)) {
        return option + ": " + std::to_string(*current) + " is not one of the " + std::to_string(count) +
               " stored groups";
    }
    return {};
}

std::string applyGeometry(Host& host, const CliSettings& settings, AppState& state) {
    if (!settings.length && !settings.tmin && !settings.tmax) return {};
    const int length = settings.length.value_or(state.dwSeriesLengthRequested);
    const int tmin = settings.tmin.value_or(state.wTmin);
    const int tmax = settings.tmax.value_or(state.wTmax);
    if (tmin > tmax) {
        return (settings.tmax ? "--tmax " + std::to_string(tmax) + " is below --tmin "
                              : "--tmin " + std::to_string(tmin) + " is above --tmax ") +
               std::to_string(settings.tmax ? tmin : tmax);
    }
    if (tmax < state.wEtalonSize) {
        return "--tmax " + std::to_string(tmax) + " is below the etalon length " + std::to_string(state.wEtalonSize);
    }
    PulseBounds bounds = computePulseBounds(static_cast<uint32_t>(length), state.wEtalonSize,
                                            static_cast<uint16_t>(tmin), static_cast<uint16_t>(tmax));
    if (bounds.wMin == 0) bounds.wMin = 1;
    if (length < state.wEtalonSize || bounds.wMax < bounds.wMin) {
        return "--length " + std::to_string(length) + " holds no series with pulse starts " + std::to_string(tmin) +
               ".." + std::to_string(tmax) + " apart";
    }
    commitSeriesGeometry(host, length, static_cast<uint16_t>(tmin), static_cast<uint16_t>(tmax), state);
    return {};
}

void applyRequired(const CliSettings& settings, AppState& state) {
    if (settings.required.empty()) return;
    for (uint16_t& flags : state.EtalonFlags) flags &= static_cast<uint16_t>(~kEtalonRequired);
    for (int etalon : settings.required) state.EtalonFlags[etalon - 1] |= kEtalonRequired;
    rebuildRequiredList(state);
}

std::string applyAlphabets(Host& host, const CliSettings& settings, AppState& state) {
    if (!settings.alphabets) return {};
    Groups groups;
    if (std::string error = parseGroups("--alphabets", *settings.alphabets, groups); !error.empty()) return error;
    if (!prepareAlphabetPanel(host, state)) return "--alphabets: the alphabet panel could not be prepared";
    if (std::string error = checkGroups("--alphabets", groups, state.alphabetPanel.alphabetRowCapacity, state);
        !error.empty()) {
        return error;
    }
    if (std::string error = checkCurrent("--current-alphabet", settings.currentAlphabet, groups.size());
        !error.empty()) {
        return error;
    }
    for (const auto& group : groups) {
        for (int etalon : group) {
            // The panel ignores an etalon already put into an alphabet.
            if (!addEtalonToAlphabet(host, etalon, state)) {
                return "--alphabets: etalon " + std::to_string(etalon) + " is given twice";
            }
        }
        acceptAlphabet(state);
    }
    if (settings.currentAlphabet) state.alphabetPanel.currentAlphabetRow = *settings.currentAlphabet;
    storeAlphabets(host, state);
    return {};
}

void assembleSubset(const std::vector<int>& group, SubsetPanel& panel) {
    clearSubset(panel);
    for (int etalon : group) addEtalonToSubset(etalon, panel);
}

std::string applySubsets(Host& host, const CliSettings& settings, AppState& state) {
    if (!settings.subsets) return {};
    Groups groups;
    if (std::string error = parseGroups("--subsets", *settings.subsets, groups); !error.empty()) return error;
    if (!prepareSubsetPanel(host, state)) return "--subsets: the subset panel could not be prepared";
    if (std::string error = checkGroups("--subsets", groups, state.subsetPanel.subsetRowCapacity, state);
        !error.empty()) {
        return error;
    }
    if (std::string error = checkCurrent("--current-subset", settings.currentSubset, groups.size()); !error.empty()) {
        return error;
    }
    for (const auto& group : groups) {
        assembleSubset(group, state.subsetPanel);
        acceptSubset(state.subsetPanel);
    }
    if (settings.currentSubset) state.subsetPanel.currentSubsetRow = *settings.currentSubset;
    storeAllSubsets(host, state);
    return {};
}

std::string applySubset(Host& host, const CliSettings& settings, AppState& state) {
    if (!settings.subset) return {};
    Groups groups;
    if (std::string error = parseGroups("--subset", *settings.subset, groups); !error.empty()) return error;
    if (groups.size() != 1) return "--subset: one subset, etalon numbers separated by commas";
    if (!prepareSubsetPanel(host, state)) return "--subset: the subset panel could not be prepared";
    if (std::string error = checkGroups("--subset", groups, 1, state); !error.empty()) return error;
    assembleSubset(groups[0], state.subsetPanel);
    storeSingleSubset(host, state);
    return {};
}

void applySubsetSettings(Host& host, const CliSettings& settings, AppState& state) {
    if (!settings.subsetMode && !settings.subsetPosition && !settings.subsetProceeding) return;
    if (settings.subsetMode) state.wSubsetEmployment = static_cast<uint16_t>(*settings.subsetMode);
    if (settings.subsetPosition) state.wSubsetInitPosition = static_cast<uint16_t>(*settings.subsetPosition);
    if (settings.subsetProceeding) state.wSubsetProceeding = static_cast<uint16_t>(*settings.subsetProceeding);
    storeSubsetSelection(host, state);
}

// Named in the message before any range is checked: "abc" is not out of range, it is
// not a number.
const CLI::Validator kWholeNumber(
    [](std::string& text) -> std::string {
        std::size_t used = 0;
        try {
            std::stoll(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        return used != 0 && used == text.size() ? std::string() : "Value " + text + " is not a whole number";
    },
    "INT");

// A whole-number option that accepts lo..hi only.
CLI::Option* addNumber(CLI::App& command, const std::string& name, std::optional<int>& target,
                       const std::string& help, int lo, int hi) {
    return command.add_option(name, target, help)->check(kWholeNumber)->check(CLI::Range(lo, hi));
}

}  // namespace

void addSettingOptions(CLI::App& command, CliSettings& settings) {
    command.add_option("--series-type", settings.seriesType, "series type code: 1, 2, 4, 8, 36 or 40")
        ->check(kWholeNumber)
        ->check(CLI::IsMember({1, 2, 4, 8, 36, 40}));
    command.add_option("--task", settings.task, "task type code: 1, 2, 4, 64 or 48")
        ->check(kWholeNumber)
        ->check(CLI::IsMember({1, 2, 4, 64, 48}));
    // Start positions are 16-bit: a series holds at most 32767 samples.
    addNumber(command, "--length", settings.length, "series length in samples", 1, 32767);
    addNumber(command, "--tmin", settings.tmin, "least distance between pulse starts", 1, 65535);
    addNumber(command, "--tmax", settings.tmax, "largest distance between pulse starts", 1, 65535);
    addNumber(command, "--pulses", settings.pulses, "requested number of pulses", 1, 65535);
    // Above 10922 the noise generator's product overflows 32 bits.
    addNumber(command, "--noise", settings.noise, "requested noise level", 0, 10922);
    addNumber(command, "--lost-data", settings.lostData, "requested lost data level, percent", 0, 100);
    command.add_option("--required", settings.required, "required etalons, e.g. 1,5,7")
        ->delimiter(',')
        ->check(kWholeNumber)
        ->check(CLI::Range(1, kEtalonSetSize));
    CLI::Option* alphabets =
        command.add_option("--alphabets", settings.alphabets, "alphabets to store, e.g. \"1,2;3,4\"");
    addNumber(command, "--current-alphabet", settings.currentAlphabet, "current stored alphabet (1-based)", 1,
              kPanelSlots)
        ->needs(alphabets);
    CLI::Option* subsets = command.add_option("--subsets", settings.subsets, "subsets to store, e.g. \"1,2;3,4\"");
    addNumber(command, "--current-subset", settings.currentSubset, "current stored subset (1-based)", 1,
              kPanelSlots)
        ->needs(subsets);
    command.add_option("--subset", settings.subset, "the single subset, e.g. 1,2,3");
    addNumber(command, "--subset-mode", settings.subsetMode, "subset employment 1..5", 1, 5);
    addNumber(command, "--subset-position", settings.subsetPosition, "subset init position", 1, 65535);
    addNumber(command, "--subset-proceeding", settings.subsetProceeding, "subset proceeding 1 or 2", 1, 2);
}

std::string applySettings(Host& host, const CliSettings& settings, AppState& state) {
    if (settings.seriesType) onCommand(host, seriesTypeCommand(*settings.seriesType), state);
    if (settings.task) onCommand(host, taskCommand(*settings.task), state);
    if (std::string error = applyGeometry(host, settings, state); !error.empty()) return error;
    if (settings.pulses) state.wPulsesNumber = static_cast<uint16_t>(*settings.pulses);
    if (settings.noise) state.wNoiseLevelRequested = static_cast<int16_t>(*settings.noise);
    if (settings.lostData) {
        state.wLostDataLevelRequested = static_cast<int16_t>(*settings.lostData);
        state.wSavedEnergyMakingRequested = static_cast<int16_t>(100 - *settings.lostData);
        state.wSavedEnergyProcessingRequested = state.wSavedEnergyMakingRequested;
    }
    applyRequired(settings, state);
    if (std::string error = applyAlphabets(host, settings, state); !error.empty()) return error;
    if (std::string error = applySubsets(host, settings, state); !error.empty()) return error;
    if (std::string error = applySubset(host, settings, state); !error.empty()) return error;
    applySubsetSettings(host, settings, state);
    return {};
}
