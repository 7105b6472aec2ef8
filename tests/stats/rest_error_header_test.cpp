/*
 * Checks the life of an error table: getRestErrHeader makes, reuses or enlarges it,
 * initRestErrHeader fills its axes, addInitRestErrHeader describes the run, and freeRestErrHeader
 * releases it. Storage has to be obtained before the axes are set, because the init call accepts
 * only sizes that fit what is reserved. Failures are reported as messages on the headless host
 * together with a null or 0 result. The fixture compares the count of live allocations before and
 * after, so a leak fails whichever test caused it.
 */
#include "stats/rest_error_header.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/allocation.h"
#include "platform/headless/headless_host.h"

namespace {

// On leaving a test, header must be null or point to a table that is still live, since TearDown
// frees it. Allocation failure is switched off there too, so it cannot leak into the next test.
struct RestErrorHeaderTest : ::testing::Test {
    HeadlessHost host;
    RestErrorHeader* header = nullptr;
    long liveBefore = liveAllocationCount();
    void TearDown() override {
        freeRestErrHeader(host, header);
        failNthAllocation(0);
        EXPECT_EQ(liveAllocationCount(), liveBefore);
    }
};

TEST_F(RestErrorHeaderTest, AxesFromFirstValueAndStep) {
    header = getRestErrHeader(host, 3, 4, 100, nullptr);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(initRestErrHeader(host, 3, 6, 2, 4, 0, 5, 100, header), 1);
    EXPECT_EQ(header->wVariousPulses, 3);
    EXPECT_EQ(header->wNoiseLevels, 4);
    EXPECT_EQ(header->repeats, 100);
    EXPECT_EQ(header->ifComplete, 0);
    for (int j = 0; j < 3; ++j) EXPECT_EQ(header->wPulseValues[j], 6 + 2 * j);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(header->lpNoiseLevel[k], 5 * k);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RestErrorHeaderTest, AxisValuesAreCutTo16Bits) {
    header = getRestErrHeader(host, 2, 2, 1, nullptr);
    // Values are computed wide and then cut: 65535 is stored as -1, 65535 + 2 = 65537 as 1, and
    // 32767 + 1 as -32768.
    ASSERT_EQ(initRestErrHeader(host, 2, 65535, 2, 2, 32767, 1, 1, header), 1);
    EXPECT_EQ(header->wPulseValues[0], -1);
    EXPECT_EQ(header->wPulseValues[1], 1);
    EXPECT_EQ(header->lpNoiseLevel[1], -32768);
}

// The reserved size is a capacity and does not shrink with a smaller request. Rows are packed
// again to the new width, so row pointers or offsets taken before the call no longer fit, and the
// entries in use are cleared.
TEST_F(RestErrorHeaderTest, SmallerRequestKeepsStorageLargerRemakesIt) {
    header = getRestErrHeader(host, 3, 4, 100, nullptr);
    header->lpErrors[3][2] = 77;
    header->ifComplete = 1;
    int16_t* axes = header->lpNoiseLevel;
    RestErrorHeader* same = getRestErrHeader(host, 2, 4, 50, header);
    ASSERT_EQ(same, header);
    EXPECT_EQ(header->lpNoiseLevel, axes);
    EXPECT_EQ(header->wReservedPulses, 3);
    EXPECT_EQ(header->lpErrors[1] - header->lpErrors[0], 2);
    EXPECT_EQ(header->lpDetectionErrors[1] - header->lpDetectionErrors[0], 2);
    for (int k = 0; k < 4; ++k)
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(header->lpErrors[k][j], 0);
            EXPECT_EQ(header->lpDetectionErrors[k][j], 0);
            EXPECT_EQ(header->lpRecognitionErrors[k][j], 0);
        }
    EXPECT_EQ(initRestErrHeader(host, 2, 6, 2, 4, 0, 5, 50, header), 1);

    // Four pulses exceed the three reserved, so the storage is made anew. The result must be
    // assigned back, as the old pointer cannot be relied on after this call.
    header = getRestErrHeader(host, 4, 4, 50, header);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->wReservedPulses, 4);
    EXPECT_EQ(header->wReservedLevels, 4);
    EXPECT_EQ(initRestErrHeader(host, 4, 6, 2, 4, 0, 5, 50, header), 1);
    EXPECT_TRUE(host.messages.empty());
}

// The three tables and their rows never share an entry.
TEST_F(RestErrorHeaderTest, TablesAndRowsAreDisjoint) {
    header = getRestErrHeader(host, 3, 2, 1, nullptr);
    int32_t** tables[] = {header->lpErrors, header->lpDetectionErrors, header->lpRecognitionErrors};
    int32_t value = 1;
    // All 18 entries get different values before any is read back; an entry shared by two tables
    // or rows would then hold the later value.
    for (auto table : tables)
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 3; ++j) table[k][j] = value++;
    value = 1;
    for (auto table : tables)
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 3; ++j) EXPECT_EQ(table[k][j], value++);
}

struct InitFailure {
    bool nullHeader;
    uint16_t pulses, levels;
    const char* text;
};

class InitRestErrHeaderFailure : public RestErrorHeaderTest, public ::testing::WithParamInterface<InitFailure> {};

// The first init succeeds and the second is refused. Everything set before must survive, including
// wPulseValues[2] = 6 + 2 * 2 = 10, so the checks have to come before the first write to the
// header.
TEST_P(InitRestErrHeaderFailure, ShowsFirstFailingTestAndChangesNothing) {
    const InitFailure c = GetParam();
    header = getRestErrHeader(host, 3, 4, 100, nullptr);
    ASSERT_EQ(initRestErrHeader(host, 3, 6, 2, 4, 0, 5, 100, header), 1);
    header->lpErrors[0][0] = 9;
    header->ifComplete = 1;
    EXPECT_EQ(initRestErrHeader(host, c.pulses, 1, 1, c.levels, 1, 1, 7, c.nullHeader ? nullptr : header), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, c.text);
    EXPECT_EQ(host.messages[0].caption, std::string(" initRestErrHeader "));
    EXPECT_EQ(header->wVariousPulses, 3);
    EXPECT_EQ(header->repeats, 100);
    EXPECT_EQ(header->wPulseValues[2], 10);
    EXPECT_EQ(header->lpErrors[0][0], 9);
    EXPECT_EQ(header->ifComplete, 1);
}

// The order of checks is header, pulses, levels. The first case has all three wrong and the second
// has 4 pulses and 9 levels against a reserve of 3 by 4, yet each shows one message, that of the
// earliest check.
INSTANTIATE_TEST_SUITE_P(Cases, InitRestErrHeaderFailure,
                         ::testing::Values(InitFailure{true, 9, 9, "Не определен lpErrorHeader!"},
                                           InitFailure{false, 4, 9, "Неверно задан wVariousPulsesNumber!"},
                                           InitFailure{false, 3, 5, "Неверно задан wNoiseLevels!"}));

TEST_F(RestErrorHeaderTest, DescriptionTexts) {
    header = getRestErrHeader(host, 1, 1, 1, nullptr);
    ASSERT_EQ(addInitRestErrHeader(host, 16, 16, 75, 60, header), 1);
    EXPECT_EQ(header->wDescribed, 2);
    EXPECT_EQ(header->wSeriesType, 16);
    // A code without a name gives a null pointer, not an empty text, so whoever prints these names
    // must test for it.
    EXPECT_EQ(header->lpSeriesTypeName, nullptr);
    EXPECT_STREQ(header->lpTaskName, "joint detection and estimation");
    EXPECT_EQ(header->wMakingEnergyLevel, 75);
    EXPECT_EQ(header->wProcessingEnergyLevel, 60);
    addInitRestErrHeader(host, 40, 32, 100, 100, header);
    EXPECT_STREQ(header->lpSeriesTypeName, "unknown number of whole pulses tuples");
    EXPECT_STREQ(header->lpTaskName, "blind detection");
    addInitRestErrHeader(host, 2, 48, 100, 100, header);
    EXPECT_STREQ(header->lpSeriesTypeName, "known number of cut-off pulses");
    // What the simulation runs for these tasks: every task the menu offers has a name.
    EXPECT_STREQ(header->lpTaskName, "detection");
    addInitRestErrHeader(host, 2, 64, 100, 100, header);
    EXPECT_STREQ(header->lpTaskName, "detection");
    // The previous call left a name here; an unknown code has to clear it, or the table would
    // carry the name of another task.
    addInitRestErrHeader(host, 2, 0, 100, 100, header);
    EXPECT_EQ(header->lpTaskName, nullptr);

    EXPECT_EQ(addInitRestErrHeader(host, 1, 1, 100, 100, nullptr), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Не определен lpErrorHeader!");
    EXPECT_EQ(host.messages[0].caption, std::string(" addInitRestErrHeader "));
}

TEST_F(RestErrorHeaderTest, FreeAcceptsNull) {
    // TearDown relies on this as well, since some tests end with a null header.
    EXPECT_EQ(freeRestErrHeader(host, nullptr), 1);
}

// Every allocation of a new table, failed in turn: its own message, null, nothing left.
TEST_F(RestErrorHeaderTest, AllocationFailuresReleaseEverything) {
    const char* texts[] = {"Нет памяти для newRestErrorHeader!", "Нет памяти для newRestErrorHeader->lpNoiseLevel!",
                           "Нет памяти для newRestErrorHeader->lpErrors!",
                           "Нет памяти для newRestErrorHeader->lpErrors[]!"};
    // The failing allocations are, in order, the header, the axis array, the row pointers and the
    // entries. An added or reordered allocation changes which message belongs to which n.
    for (int n = 1; n <= 4; ++n) {
        host.messages.clear();
        failNthAllocation(n);
        EXPECT_EQ(getRestErrHeader(host, 3, 4, 10, nullptr), nullptr);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, texts[n - 1]);
        EXPECT_EQ(host.messages[0].caption, std::string(" getRestErrHeader "));
        EXPECT_EQ(liveAllocationCount(), liveBefore);
    }
    // Growing an existing table that then fails releases the table as well.
    failNthAllocation(0);
    header = getRestErrHeader(host, 1, 1, 1, nullptr);
    failNthAllocation(2);
    EXPECT_EQ(getRestErrHeader(host, 2, 2, 1, header), nullptr);
    // The failed call has already released the table; without this line TearDown would free it a
    // second time.
    header = nullptr;
}

}  // namespace
