/*
 * Checks option text before CLI11 converts it, and words the refusals. Both number validators read
 * through readDecimal, add their own test against a range or a list, and on success replace the
 * text by its plain decimal form. A validator accepts by returning an empty string; anything else
 * is the message for the user. Arguments that the parser left over are handled separately, by
 * unexpectedArguments.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>

#include "platform/printable_text.h"

namespace {

// Decimal digits with an optional minus; false for anything else, including a value
// too long to be a number in range anyway.
bool readDecimal(const std::string& text, long long& value) {
    // A lone "-" keeps at = 0 and is refused below as a non-digit, so only an empty text is caught
    // by the next test.
    std::size_t at = text.size() > 1 && text[0] == '-' ? 1 : 0;
    if (at == text.size()) return false;
    const std::size_t first = text.find_first_not_of('0', at);
    if (text.find_first_not_of("0123456789", at) != std::string::npos) return false;
    // Leading zeros are not counted, and 18 digits fit a long long, so the loop below cannot
    // overflow. A longer number becomes a huge value of the same sign, which makes the message
    // "out of range" rather than "not a whole number".
    if (first != std::string::npos && text.size() - first > 18) {
        value = at == 1 ? -999999999999999999LL : 999999999999999999LL;  // far out of any range
        return true;
    }
    value = 0;
    for (std::size_t k = at; k < text.size(); ++k) value = value * 10 + (text[k] - '0');
    if (at == 1) value = -value;
    return true;
}

std::string notANumber(const std::string& text) {
    return "'" + printableText(text) + "' is not a whole number";
}

}  // namespace

CLI::Validator wholeNumberIn(long long lo, long long hi) {
    return CLI::Validator(
        [lo, hi](std::string& text) -> std::string {
            long long value = 0;
            if (!readDecimal(text, value)) return notANumber(text);
            if (value < lo || value > hi) {
                return printableText(text) + " is out of range " + std::to_string(lo) + ".." + std::to_string(hi);
            }
            // "010" is handed on as "10" and "-0" as "0", so the later conversion sees no leading
            // zero.
            text = std::to_string(value);
            return {};
        },
        "", "whole number");
}

CLI::Validator wholeNumberOf(const std::vector<int>& allowed) {
    std::string list;
    for (const int value : allowed) list += (list.empty() ? "" : ", ") + std::to_string(value);
    // The validator outlives this call, so it holds its own copies of the numbers and of the list
    // for its message.
    return CLI::Validator(
        [allowed, list](std::string& text) -> std::string {
            long long value = 0;
            if (!readDecimal(text, value)) return notANumber(text);
            for (const int a : allowed) {
                if (a == value) {
                    text = std::to_string(value);
                    return {};
                }
            }
            return printableText(text) + " is not one of " + list;
        },
        "", "allowed value");
}

CLI::Validator fileName() {
    return CLI::Validator([](const std::string& text) { return text.empty() ? "the file name is empty" : ""; }, "");
}

CLI::Option* addNumber(CLI::App& command, const std::string& name, std::optional<int>& target, const std::string& help,
                       long long lo, long long hi) {
    // This has to be transform and not check: CLI11 drops changes that a check makes to the text,
    // and the rewritten number would be lost.
    return command.add_option(name, target, help)->type_name("N")->transform(wholeNumberIn(lo, hi));
}

CLI::Option* addNumber(CLI::App& command, const std::string& name, int& target, const std::string& help, long long lo,
                       long long hi) {
    return command.add_option(name, target, help)->type_name("N")->transform(wholeNumberIn(lo, hi));
}

CLI::Option* addNumber(CLI::App& command, const std::string& name, std::optional<int>& target, const std::string& what,
                       SettingRange range, const std::string& note) {
    // The help and the validator take their bounds from the same range, so the two cannot
    // disagree.
    const std::string help = what + ", " + std::to_string(range.least) + ".." + std::to_string(range.most) +
                             (note.empty() ? "" : " (" + note + ")");
    return addNumber(command, name, target, help, range.least, range.most);
}

std::string unexpectedArguments(const CLI::App& command) {
    const std::vector<std::string> extras = command.remaining();
    // An unknown option is named ahead of a stray word, wherever it stands: "x --bogus=3" gives
    // "unknown option --bogus", with the value cut off. A lone "-" counts as a plain argument.
    for (const std::string& extra : extras) {
        if (extra.size() > 1 && extra[0] == '-') {
            return "unknown option " + printableText(extra.substr(0, extra.find('=')));
        }
    }
    if (extras.empty()) return {};
    return "unexpected argument '" + printableText(extras.front()) + "'";
}
