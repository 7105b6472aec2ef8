/*
 * Builds the status text from the state alone, without changing it. Small helpers each turn one
 * setting into words, and statusLine joins them with a common separator; the two-argument form
 * appends the mouse text to that same line.
 */
#include "shell/window/status_line.h"

#include "model/task_codes.h"
#include "platform/blank_trim.h"
#include "resources/menu_template.h"
#include "shell/commands/settings_commands.h"
#include "state/app_state.h"

namespace {

constexpr const char* kSeparator = "  |  ";

std::string taskName(uint16_t taskType) {
    // A task without a menu text still shows up, as its number.
    const char* text = menuItemText(taskTypeItem(taskType));
    return text ? std::string(withoutBlanks(text)) : "task " + std::to_string(taskType);
}

// The recursion goes one level deep, because it passes on the whole-pulse type, which is neither
// of the typed ones.
std::string seriesTypeText(uint16_t seriesType) {
    // A series of a typed etalon sequence is a whole-pulse series of its kind.
    if (seriesType == kSeriesFixedUserSequence) return seriesTypeText(kSeriesFixedWhole) + ", typed sequence";
    if (seriesType == kSeriesUnfixedUserSequence) return seriesTypeText(kSeriesUnfixedWhole) + ", typed sequence";
    const char* name = seriesTypeName(seriesType);
    return name ? name : "series type " + std::to_string(seriesType);
}

std::string requiredText(const AppState& state) {
    // The count alone is not enough: a fresh state has a count of 20 and no list yet.
    if (state.wRequiredNumber == 0 || state.lpRequiredList == nullptr) return "required: none";
    std::string text = "required:";
    for (int k = 0; k < state.wRequiredNumber; ++k) {
        text += ' ';
        // Etalon numbers start at 1 and 96 is one below 'a' in ASCII, so 1 gives 'a' and 20 gives
        // 't'.
        text += static_cast<char>(state.lpRequiredList[k] + 96);
    }
    return text;
}

// "length 1200", or "length 600 (next 1200)" while the next series takes another.
std::string valueText(const char* name, long current, long requested) {
    std::string text = std::string(name) + " " + std::to_string(current);
    if (requested != current) text += " (next " + std::to_string(requested) + ")";
    return text;
}

}  // namespace

std::string statusLine(const AppState& state) {
    return taskName(state.wTaskType) + kSeparator + seriesTypeText(state.wSeriesType) + kSeparator +
           requiredText(state) + kSeparator + valueText("length", state.dwSeriesLength, state.dwSeriesLengthRequested) +
           kSeparator + valueText("noise", state.wNoiseLevel, state.wNoiseLevelRequested);
}

std::string statusLine(const AppState& state, const std::string& underMouse) {
    // Without this, an empty text would leave a trailing separator.
    if (underMouse.empty()) return statusLine(state);
    return statusLine(state) + kSeparator + underMouse;
}
