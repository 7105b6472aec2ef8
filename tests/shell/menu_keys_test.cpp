// The menu's keys: a mnemonic on every popup and item, found in its text and unique among
// its neighbours, and shortcuts that no two items share.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "resources/command_ids.h"
#include "resources/menu_template.h"

namespace {

// The entries of one popup (or of the bar), as the user meets them together.
struct Level {
    std::string title;
    // These point into what mainMenuTemplate() returns, so the template has to outlive the levels.
    std::vector<const MenuEntry*> entries;
};

// Turns the flat template into levels with a stack. A popup's own entry joins its parent's level
// before its new level opens, so its mnemonic is compared with its siblings and not with its
// children. Inner popups finish before outer ones and the bar comes last. EndPopup entries must
// balance Popup entries, or the bar's level would be popped.
std::vector<Level> levels() {
    std::vector<Level> done;
    std::vector<Level> open{{"the menu bar", {}}};
    for (const MenuEntry& entry : mainMenuTemplate()) {
        switch (entry.kind) {
            case MenuEntryKind::Popup:
                open.back().entries.push_back(&entry);
                open.push_back({entry.text, {}});
                break;
            case MenuEntryKind::Item:
                open.back().entries.push_back(&entry);
                break;
            case MenuEntryKind::EndPopup:
                done.push_back(open.back());
                open.pop_back();
                break;
            case MenuEntryKind::Separator:
                break;
        }
    }
    done.push_back(open.back());
    return done;
}

}  // namespace

TEST(MenuKeys, EveryEntryHasAMnemonicInItsTextUniqueInItsPopup) {
    for (const Level& level : levels()) {
        std::map<char, std::string> taken;
        for (const MenuEntry* entry : level.entries) {
            // Stops the test here, since strchr finds the terminating zero and a missing mnemonic
            // would pass the next check.
            ASSERT_NE(entry->mnemonic, 0) << "\"" << entry->text << "\" in " << level.title << " has no mnemonic";
            // The search is case-sensitive, while uniqueness below ignores case: 'S' must stand in
            // the text as 'S', yet collides with 's'.
            EXPECT_NE(std::strchr(entry->text, entry->mnemonic), nullptr)
                << "\"" << entry->text << "\" lacks its mnemonic '" << entry->mnemonic << "'";
            const char key = char(std::tolower(static_cast<unsigned char>(entry->mnemonic)));
            // emplace keeps the earlier entry on a clash, so at->second names the first holder of
            // the key.
            const auto [at, fresh] = taken.emplace(key, entry->text);
            EXPECT_TRUE(fresh) << "'" << key << "' picks both \"" << at->second << "\" and \"" << entry->text
                               << "\" in " << level.title;
        }
    }
}

TEST(MenuKeys, ShortcutsAreTheUsualOnesAndNoTwoItemsShareOne) {
    std::map<std::string, int> itemOf;
    for (const MenuEntry& entry : mainMenuTemplate()) {
        if (entry.kind != MenuEntryKind::Item || entry.shortcut == nullptr) continue;
        const auto [at, fresh] = itemOf.emplace(entry.shortcut, entry.commandId);
        EXPECT_TRUE(fresh) << entry.shortcut << " runs " << at->second << " and " << entry.commandId;
    }
    const std::map<std::string, int> expected = {
        {"Ctrl+S", kMenuSaveImageAs},        {"Ctrl+Q", kMenuExit},
        {"Ctrl+N", kMenuCreateSeries},       {"F5", kMenuProcessingNextData},
        {"Ctrl+R", kMenuProcessingSameData}, {"F9", kMenuStatisticalSimulation},
    };
    // operator[] adds a zero for a shortcut the menu lacks, so its absence shows up as a mismatch
    // with the command.
    for (const auto& [key, command] : expected) EXPECT_EQ(itemOf[key], command) << key;
}
