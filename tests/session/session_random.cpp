/*
 * Builds the text typed into numeric fields and lists, mixing plausible values with limits and
 * malformed input. Both functions take their choices from the caller's random stream, so adding,
 * removing or reordering a draw changes the text that a given seed yields, along with whatever is
 * drawn afterwards.
 */
#include "session_random.h"

namespace {

const std::vector<std::string> kEdgeNumbers = {
    "0",          "1",           "-1",         "2",          "127",
    "128",        "255",         "256",        "32767",      "32768",
    "-32768",     "-32769",      "65535",      "65536",      "2147483647",
    "2147483648", "-2147483648", "4294967295", "4294967296", "99999999999999999999999999",
    "-0",         "+5",          "007",
};

// The last entry is put together at run time because a plain literal would end at its leading null
// character.
const std::vector<std::string> kGarbage = {
    "",  " ",    "abc", "12abc", "1.5", "1e3", "0x10", "--5",      "+-3", " 40 ", "4 0",    "\t9",
    "٣", "１２", "NaN", "inf",   "-",   ",",   ";;",   "\xff\xfe", "1,2", "40\n", "%d%s%n", std::string(1, '\0') + "5",
};

const std::vector<std::string> kSeparators = {" ", ",", ", ", ";", "\t", "  ", ",,", " ,", "\n"};

}  // namespace

std::string randomNumberText(SessionRandom& random, int32_t plausibleLow, int32_t plausibleHigh) {
    // Of ten equal shares, two give an edge number, one garbage, one a single digit repeated up to
    // 3000 times, and six a plausible value.
    switch (random.below(10)) {
        case 0:
        case 1:
            return random.pick(kEdgeNumbers);
        case 2:
            return random.pick(kGarbage);
        case 3:
            return std::string(random.between(1, 3000), char('0' + random.below(10)));
        default:
            return std::to_string(random.between(plausibleLow, plausibleHigh));
    }
}

std::string randomListText(SessionRandom& random, int32_t highestValue) {
    const uint32_t shape = random.below(10);
    if (shape == 0) return random.pick(kGarbage);
    // Mostly a handful, sometimes far more entries than any series holds.
    const int32_t count = shape == 1 ? random.between(100, 3000) : random.between(0, 40);
    // One separator is chosen for the whole list, though about one gap in ten draws afresh.
    const std::string separator = random.pick(kSeparators);
    std::string list;
    for (int32_t k = 0; k < count; ++k) {
        if (k > 0) list += random.percent(90) ? separator : random.pick(kSeparators);
        // Roughly 90 percent of entries are valid, the rest split evenly between edges and
        // garbage; highestValue must be at least 1.
        if (random.percent(90))
            list += std::to_string(random.between(1, highestValue));
        else if (random.percent(50))
            list += random.pick(kEdgeNumbers);
        else
            list += random.pick(kGarbage);
    }
    return list;
}
