#include <gtest/gtest.h>

#include "platform/menu.h"

TEST(MarkedMenuText, MarksTheFirstPlaceOfTheLetterAndLeavesTheTextAsItIs) {
    const struct {
        const char* text;
        char mnemonic;
        const char* marked;
    } cases[] = {
        {" Exit", 'x', " E&xit"},
        {" Processing Same Data", 'S', " Processing &Same Data"},  // case kept: not the 's' before
        {" Repeat Recognition", 'c', " Repeat Re&cognition"},
        {" Exit", 0, " Exit"},
        {"Tables & figures", 'f', "Tables && &figures"},  // the text's own '&' shows as it is
        {" Exit", 'q', " Exit"},                          // a letter the text lacks marks nothing
    };
    for (const auto& c : cases) {
        const MenuEntry entry{MenuEntryKind::Item, c.text, 1, c.mnemonic};
        EXPECT_EQ(markedMenuText(entry), c.marked) << c.text;
    }
    EXPECT_EQ(markedMenuText(MenuEntry{MenuEntryKind::Separator, nullptr, 0}), "");
}
