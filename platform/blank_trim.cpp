/*
 * Narrows the caller's view without copying, so the result lives no longer than that text.
 */
#include "platform/blank_trim.h"

std::string_view withoutBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // For " Cancel " this takes 6 - 1 + 1 = 6 characters from index 1.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
