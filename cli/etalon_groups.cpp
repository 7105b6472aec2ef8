/*
 * Reads a list of etalon groups by splitting the text at semicolons, then each group at commas.
 * The first entry that fails ends the reading, and groups is filled as it goes, so its content
 * counts only when the returned text is empty.
 */
#include "cli/etalon_groups.h"

#include <sstream>

#include "platform/printable_text.h"

std::string parseEtalonGroups(const std::string& option, const std::string& text, int largest, EtalonGroups& groups) {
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
                // std::stoi skips leading blanks and stops at the first character it cannot use,
                // so used shows what is left: " 3 " passes, "3x" does not. An empty entry, or a
                // number too long for an int, throws and is refused the same way.
                number = std::stoi(entry, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || entry.find_first_not_of(' ', used) != std::string::npos ||
                entry.find_first_not_of(" -0123456789") != std::string::npos) {
                return option + ": '" + printableText(entry) + "' is not an etalon number";
            }
            if (number < 1 || number > largest) {
                return option + ": etalon " + std::to_string(number) + " is outside 1.." + std::to_string(largest);
            }
            groups.back().push_back(number);
        }
        if (groups.back().empty()) return option + ": an empty group in '" + printableText(text) + "'";
    }
    if (groups.empty()) return option + ": no etalon given";
    return {};
}
