/*
 * Builds the refusals that the rules return, either a value out of range or a failed allocation,
 * each with its finished text.
 */
#include "shell/rules/setting_problem.h"

SettingProblem outOfRange(SettingField field, const char* name, int64_t value, SettingRange range) {
    if (range.holds(value)) return {};
    char text[240];
    // The casts make the arguments match %lld whatever type int64_t is.
    std::snprintf(text, sizeof text, "%s %lld is out of range %lld..%lld", name, static_cast<long long>(value),
                  static_cast<long long>(range.least), static_cast<long long>(range.most));
    return {field, false, text};
}

SettingProblem noMemoryFor(const char* what) {
    return {SettingField::None, true, std::string("no memory for ") + what};
}
