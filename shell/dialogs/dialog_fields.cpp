/*
 * Converts between control texts and numbers or etalon lists, and refuses unsuitable input with a
 * message. The number reader is the base: the list reader calls it repeatedly with a moving
 * position, and the control reader adds a length check before it and a range check after it.
 * Refusals end in one warning box, and the OK handler then keeps the dialog open.
 */
#include "shell/dialogs/dialog_fields.h"

#include <cstdio>

#include "platform/dialog.h"
#include "platform/host.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Eighteen nines fit in int64_t with either sign, so negating a saturated value cannot overflow.
constexpr int64_t kSaturated = INT64_C(999999999999999999);

}  // namespace

int64_t readDecimal(std::string_view text, std::size_t& position) {
    while (position < text.size() && isBlank(text[position])) ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+')) {
        // A sign without a digit after it reads 0, and the position stays on the sign.
        if (position + 1 >= text.size() || !isDigit(text[position + 1])) return 0;
        negative = text[position] == '-';
        ++position;
    }
    int64_t value = 0;
    while (position < text.size() && isDigit(text[position])) {
        // The test comes before the multiplication. The largest value let through is seventeen
        // nines, and with another 9 it gives exactly kSaturated, so the product never exceeds the
        // limit.
        value = value > kSaturated / 10 ? kSaturated : value * 10 + (text[position] - '0');
        ++position;
    }
    return negative ? -value : value;
}

int64_t readDecimal(std::string_view text) {
    std::size_t position = 0;
    return readDecimal(text, position);
}

std::string joinEtalonList(const uint16_t* entries, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += std::to_string(entries[i]);
    }
    return text;
}

std::optional<std::basic_string<uint16_t>> readEtalonEntries(std::string_view text, std::size_t most) {
    std::size_t position = 0;
    std::basic_string<uint16_t> values;
    // Skips blanks as a side effect, so that "3, " ends after one entry and gains no trailing 0.
    const auto atEnd = [&] {
        while (position < text.size() && isBlank(text[position])) ++position;
        return position == text.size();
    };
    // The limit also ends the loop on text that is no number, which yields 0 without moving the
    // position.
    while (values.size() < most && !atEnd()) {
        const int64_t value = readDecimal(text, position);
        // Tested before the cast, which would otherwise wrap 65537 to 1.
        if (value < 0 || value > 0xFFFF) return std::nullopt;
        values.push_back(static_cast<uint16_t>(value));
        while (position < text.size() && isBlank(text[position])) ++position;
        // At most one comma is taken per entry, so "3,,5" reads as 3, 0, 5.
        if (position < text.size() && text[position] == ',') ++position;
    }
    return values;
}

bool readEtalonList(std::string_view text, uint16_t* entries, std::size_t count) {
    const std::optional<std::basic_string<uint16_t>> values = readEtalonEntries(text, count);
    if (!values) return false;
    // Written only after the whole text was read, which keeps the entries unchanged on a refusal.
    for (std::size_t i = 0; i < count; ++i) entries[i] = i < values->size() ? (*values)[i] : 0;
    return true;
}

std::optional<std::string> readControlText(Host& host, const DialogControls& controls, int controlId, const char* label,
                                           std::size_t buffer) {
    std::string text = controls.text(controlId);
    // The buffer size counts the terminating zero: with 100, a text of 99 characters passes and
    // one of 100 is refused.
    if (text.size() < buffer) return text;
    char message[300];
    std::snprintf(message, sizeof message, "\"%s\": the text has %zu characters, more than the %zu this field takes.",
                  label, text.size(), buffer - 1);
    refuseDialogValue(host, message);
    return std::nullopt;
}

std::optional<int64_t> readNumberControl(Host& host, const DialogControls& controls, int controlId, const char* label,
                                         SettingRange range) {
    const std::optional<std::string> text = readControlText(host, controls, controlId, label);
    if (!text) return std::nullopt;
    const int64_t value = readDecimal(*text);
    if (range.holds(value)) return value;
    char message[300];
    std::snprintf(message, sizeof message, "\"%s\": %lld is outside %lld..%lld.", label, static_cast<long long>(value),
                  static_cast<long long>(range.least), static_cast<long long>(range.most));
    refuseDialogValue(host, message);
    return std::nullopt;
}

void refuseDialogValue(Host& host, const std::string& text) {
    host.messageBox(text, " Parameter dialog ", MessageIcon::Warning);
}

void refuseDialogSetting(Host& host, const char* label, const SettingProblem& problem) {
    refuseDialogValue(host, "\"" + std::string(label) + "\": " + problem.text + ".");
}

// `accept` runs only for OK and has to show its own message before returning false; `accepted`
// then keeps its old value. Other control identifiers are ignored.
void answerOkOrCancel(DialogControls& controls, int controlId, int32_t& accepted, const std::function<bool()>& accept) {
    if (controlId == kDialogCancel) {
        accepted = 0;
        controls.endDialog();
    } else if (controlId == kDialogOk && accept()) {
        accepted = 1;
        controls.endDialog();
    }
}
