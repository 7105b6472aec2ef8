/*
 * Checks how dialog texts become numbers and etalon lists, and how lists become text again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "shell/dialogs/dialog_fields.h"

TEST(DialogFields, DecimalReadsBlanksSignAndDigitsOnly) {
    struct Case {
        const char* text;
        int64_t value;
    };
    // Reading stops at the first character that does not fit, so "12ab" gives 12, and a sign
    // without a digit right after it gives 0.
    for (const Case c : {Case{"42", 42}, Case{"   -7", -7}, Case{"+3", 3}, Case{"12ab", 12}, Case{"abc", 0},
                         Case{"", 0}, Case{"-", 0}, Case{"- 5", 0}}) {
        EXPECT_EQ(readDecimal(c.text), c.value) << '"' << c.text << '"';
    }
    // Far too many digits still read as a number far out of every field's range.
    EXPECT_GT(readDecimal("123456789012345678901234567890"), INT64_C(1) << 40);
}

TEST(DialogFields, ListsAreJoinedByCommas) {
    const uint16_t entries[] = {3, 0, 25};
    EXPECT_EQ(joinEtalonList(entries, 3), "3,0,25");
    EXPECT_EQ(joinEtalonList(entries, 0), "");
}

TEST(DialogFields, ListEntriesAreSeparatedByCommasOrBlanks) {
    struct Case {
        const char* text;
        std::vector<uint16_t> entries;
    };
    for (const Case& c : {Case{"2 3,4", {2, 3, 4}}, Case{"2, 3 ,4", {2, 3, 4}}, Case{"  7   8", {7, 8, 0}},
                          Case{"5", {5, 0, 0}}, Case{"2,,3", {2, 0, 3}}, Case{"1,2,3,4,5", {1, 2, 3}}}) {
        // The 99s show that all three places are written: missing entries become 0, as does the
        // gap in "2,,3", and surplus ones are ignored.
        std::vector<uint16_t> read(3, 99);
        ASSERT_TRUE(readEtalonList(c.text, read.data(), read.size())) << c.text;
        EXPECT_EQ(read, std::vector<uint16_t>(c.entries.begin(), c.entries.begin() + 3)) << c.text;
    }
}

// The 1 before 70000 is valid, yet it is not stored either: a refused list changes nothing.
TEST(DialogFields, AListNumberBeyondSixteenBitsLeavesTheEntriesAlone) {
    std::vector<uint16_t> entries = {9, 9};
    EXPECT_FALSE(readEtalonList("1,70000", entries.data(), entries.size()));
    EXPECT_FALSE(readEtalonList("-1,2", entries.data(), entries.size()));
    EXPECT_EQ(entries, (std::vector<uint16_t>{9, 9}));
}
