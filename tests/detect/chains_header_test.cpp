/*
 * Exercises the bounded list of best chains: how it is allocated and reused, how insertions keep
 * it sorted by ascending distance, how it is reset, described and freed. Most tests get a header
 * from getChainsHeader, fill it with chains whose entries all hold one tag, and read the tags back
 * to see which chain ended up in which row. The fixture then frees the header and compares the
 * live allocations with the count taken at the start. Failures are seen through return values and
 * the messages collected by the headless host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocation_failure_loop.h"
#include "detect/chains_header.h"
#include "platform/allocation.h"
#include "platform/headless/headless_host.h"

namespace {
// A chain of count pulses whose entries all carry tag, so that moves can be traced.
struct TaggedChain {
    std::vector<int32_t> values;
    ChainView view;
    // All four columns of the view point into values, so one tag shows up in each table. The view
    // is usable only while this object lives.
    TaggedChain(int32_t count, int32_t tag) : values(count, tag) {
        view = {count, values.data(), values.data(), values.data(), values.data()};
    }
};

void insertTagged(int32_t distance, int32_t tag, ChainsHeader* header, int32_t count = 3) {
    TaggedChain chain(count, tag);
    insertChain(distance, kNoAlphabet, chain.view, header);
}

// The baseline is taken while header is still null. A test that never makes a header passes null
// to freeChainsHeader, which accepts it.
class ChainsHeaderTest : public testing::Test {
protected:
    void TearDown() override {
        freeChainsHeader(host, header);
        EXPECT_EQ(liveAllocationCount(), live);
    }
    HeadlessHost host;
    long live = liveAllocationCount();
    ChainsHeader* header = nullptr;
};
}  // namespace

TEST_F(ChainsHeaderTest, NewHeaderIsEmptyWithTheWantedDimensions) {
    header = getChainsHeader(host, 10, 30, nullptr);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->wMaxSize, 10);
    EXPECT_EQ(header->wMaxPulses, 30);
    EXPECT_EQ(header->wPretenders, 0);
    EXPECT_EQ(header->wDescribed, 0);
    EXPECT_EQ(header->lpTaskName, nullptr);
    // The four tables share one block, pulsesList first and endsList last: the end of the last row
    // lies 4 * 10 * 30 = 1200 entries after the start.
    EXPECT_EQ(header->endsList[9] + 30, header->pulsesList[0] + 4 * 10 * 30);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ChainsHeaderTest, CapacitiesNeverShrinkButGrowToExactlyTheWantedDimensions) {
    header = getChainsHeader(host, 10, 30, nullptr);
    addToChainsHeader(host, 1, 48, 100, 100, header);
    insertTagged(5, 7, header);
    // 4 by 12 fits into 10 by 30, so the dimensions stay, but the list is emptied and its entries
    // are zeroed.
    header = getChainsHeader(host, 4, 12, header);
    EXPECT_EQ(header->wMaxSize, 10);
    EXPECT_EQ(header->wMaxPulses, 30);
    EXPECT_EQ(header->wPretenders, 0);
    EXPECT_EQ(header->distance[0], 0);
    EXPECT_EQ(header->pulsesList[0][0], 0);
    EXPECT_EQ(header->wDescribed, 2);  // the description survives

    // Rows of 30 are too short for 40, so the header takes exactly the wanted dimensions. That
    // holds for both of them: the list goes from 10 chains down to 5.
    header = getChainsHeader(host, 5, 40, header);
    EXPECT_EQ(header->wMaxSize, 5);
    EXPECT_EQ(header->wMaxPulses, 40);
    EXPECT_EQ(header->wSeriesType, 1);
}

TEST_F(ChainsHeaderTest, EqualDistancesKeepTheEarlierChainFirst) {
    header = getChainsHeader(host, 10, 30, nullptr);
    insertTagged(100, 1, header);
    EXPECT_EQ(header->wPretenders, 1);
    EXPECT_EQ(header->pulsesList[0][0], 1);
    insertTagged(100, 2, header);
    EXPECT_EQ(header->pulsesList[0][0], 1);
    EXPECT_EQ(header->pulsesList[1][0], 2);
    // Only a smaller distance moves ahead: 99 goes before both chains of 100, which keep their
    // order, giving tags 3, 1, 2.
    insertTagged(99, 3, header);
    EXPECT_EQ(header->pulsesList[0][0], 3);
    EXPECT_EQ(header->distance[2], 100);
    EXPECT_EQ(header->pulsesList[2][2], 2);
}

TEST_F(ChainsHeaderTest, AFullListLosesItsLastChainOrDropsTheNewOne) {
    header = getChainsHeader(host, 10, 30, nullptr);
    // Distances 0, 10 .. 90 with tags 0 .. 9 fill the list, so a chain's distance tells its tag.
    for (int i = 0; i < 10; ++i) insertTagged(10 * i, i, header);
    insertTagged(25, 42, header);  // better than chain 3 (30)
    EXPECT_EQ(header->wPretenders, 10);
    EXPECT_EQ(header->distance[3], 25);
    EXPECT_EQ(header->positionsList[3][1], 42);
    // The chains from 30 to 80 moved down one entry and 90 fell off the end. Checking endsList as
    // well shows that the rows move together with the distances.
    for (int i = 4; i < 10; ++i) {
        EXPECT_EQ(header->distance[i], 10 * (i - 1));
        EXPECT_EQ(header->endsList[i][2], i - 1);
    }
    insertTagged(80, 43, header);  // equal to the last: not better, dropped
    EXPECT_EQ(header->wPretenders, 10);
    EXPECT_EQ(header->distance[9], 80);
    EXPECT_EQ(header->pulsesList[9][0], 8);
}

TEST_F(ChainsHeaderTest, AlphabetNumberIsKeptOnlyWhereOneIsGiven) {
    header = getChainsHeader(host, 10, 30, nullptr);
    TaggedChain chain(2, 5);
    insertChain(10, 2, chain.view, header);
    EXPECT_EQ(header->alphabetNumber[0], 2);
    insertChain(20, kNoAlphabet, chain.view, header);
    EXPECT_EQ(header->alphabetNumber[1], 0);
    // Entry 0 with its number 2 is moved to entry 1, and the new chain, bringing no number, leaves
    // the 2 standing in entry 0. An alphabet number therefore means something only where the
    // insertion gave one.
    insertChain(5, kNoAlphabet, chain.view, header);  // takes entry 0 as it was
    EXPECT_EQ(header->alphabetNumber[0], 2);
    EXPECT_EQ(header->alphabetNumber[1], 2);
}

TEST_F(ChainsHeaderTest, ChainsThatDoNotFitTheRowsAreDropped) {
    header = getChainsHeader(host, 3, 4, nullptr);
    // Five pulses do not fit a row of four: the chain is refused whole, not shortened. Four fill
    // the row exactly and are accepted.
    insertTagged(1, 9, header, 5);
    TaggedChain negative(1, 9);
    negative.view.count = -1;
    insertChain(1, kNoAlphabet, negative.view, header);
    EXPECT_EQ(header->wPretenders, 0);
    insertTagged(1, 9, header, 4);
    EXPECT_EQ(header->pulsesNumber[0], 4);
    insertChain(1, kNoAlphabet, TaggedChain(1, 1).view, nullptr);  // no header: nothing
}

TEST_F(ChainsHeaderTest, ResetClearsTheListAndTheFirstColumns) {
    header = getChainsHeader(host, 2, 6, nullptr);
    insertTagged(7, 3, header, 6);
    // The first argument lands in both quantity fields; the second is the number of columns to
    // clear. With 4, columns 0 to 3 become 0 and column 4 keeps its tag 3.
    resetChainsHeader(18, 4, header);
    EXPECT_EQ(header->wPretenders, 0);
    EXPECT_EQ(header->wQuanPulses, 18);
    EXPECT_EQ(header->wSeekingPulsesQuantity, 18);
    EXPECT_EQ(header->distance[0], 0);
    // Since old counts remain, pulsesNumber is meaningful only for entries below wPretenders.
    EXPECT_EQ(header->pulsesNumber[0], 6);  // counts are not cleared
    EXPECT_EQ(header->pulsesList[0][3], 0);
    EXPECT_EQ(header->pulsesList[0][4], 3);
    // More columns than a row holds stop at the row's end.
    resetChainsHeader(0, 200, header);
    EXPECT_EQ(header->endsList[0][5], 0);
    resetChainsHeader(1, 1, nullptr);
}

TEST_F(ChainsHeaderTest, DescriptionTexts) {
    header = getChainsHeader(host, 10, 30, nullptr);
    struct Case {
        uint16_t series, task;
        const char* seriesName;
        const char* taskName;
    };
    // Several codes share a text, as tasks 1, 32 and 36 do. The last two rows have codes without a
    // text, marked by null.
    const Case cases[] = {
        {1, 1, "known number of whole pulses", "detection"},
        {2, 32, "known number of cut-off pulses", "detection"},
        {4, 36, "unknown number of whole pulses", "detection"},
        {8, 2, "unknown number of cut-off pulses", "recognition"},
        {36, 40, "known number of whole pulses tuples", "recognition"},
        {40, 4, "unknown number of whole pulses tuples", "joint detection and identification"},
        {1, 48, "known number of whole pulses", "alphabet recognition"},
        {16, 8, nullptr, nullptr},
        {32, 64, nullptr, nullptr},
    };
    // The same header is described again and again, so each call must replace the names of the row
    // before, with null too. An unknown code still counts as described and returns 1.
    for (const Case& c : cases) {
        EXPECT_EQ(addToChainsHeader(host, c.series, c.task, 75, 50, header), 1);
        EXPECT_EQ(header->wDescribed, 2);
        EXPECT_EQ(header->wSeriesType, c.series);
        EXPECT_EQ(header->wTaskType, c.task);
        EXPECT_EQ(header->wMakingEnergyLevel, 75);
        EXPECT_EQ(header->wProcessingEnergyLevel, 50);
        if (c.seriesName)
            EXPECT_STREQ(header->lpSeriesTypeName, c.seriesName);
        else
            EXPECT_EQ(header->lpSeriesTypeName, nullptr);
        if (c.taskName)
            EXPECT_STREQ(header->lpTaskName, c.taskName);
        else
            EXPECT_EQ(header->lpTaskName, nullptr);
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(ChainsHeaderTest, DescribingNoHeaderIsReported) {
    EXPECT_EQ(addToChainsHeader(host, 1, 1, 100, 100, nullptr), 0);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, "Не определен lpChainsHeader!");
    EXPECT_EQ(host.messages[0].caption, " addToChainsHeader ");
    // Freeing no header counts as success, while describing none is an error.
    EXPECT_EQ(freeChainsHeader(host, nullptr), 1);
}

TEST_F(ChainsHeaderTest, EveryAllocationFailureIsReportedAndReleasesTheHeader) {
    // The messages for the three blocks, in the order they are allocated. The header's own message
    // is left out because a header that only grows never allocates itself again.
    const char* texts[] = {"Нет памяти для newChainsHeader->distance!", "Нет памяти для newChainsHeader->pulsesList!",
                           "Нет памяти для newChainsHeader->pulsesList[0]!"};
    // A new header: the header itself, then the three blocks.
    forEachAllocationFailure(4, [&](long n) {
        host.messages.clear();
        failNthAllocation(n);
        ChainsHeader* made = getChainsHeader(host, 10, 30, nullptr);
        // With n = 5 the four allocations succeed and the injected failure is still waiting. It is
        // disarmed so that it cannot strike a later allocation.
        if (made) {  // four allocations, all done
            EXPECT_TRUE(injectedFailurePending());
            EXPECT_EQ(n, 5);
            failNthAllocation(0);
            freeChainsHeader(host, made);
            return;
        }
        ASSERT_EQ(host.messages.size(), 1u) << "allocation " << n;
        // Allocation 1 is the header, so allocations 2 to 4 map to texts[0] to texts[2].
        EXPECT_EQ(host.messages[0].text, n == 1 ? std::string("Нет памяти для newChainsHeader!") : texts[n - 2]);
        EXPECT_EQ(host.messages[0].caption, " getChainsHeader ");
        EXPECT_EQ(liveAllocationCount(), live);
    });
    // A given header that has to grow is released with its blocks on failure.
    for (long n = 1; n <= 3; ++n) {
        host.messages.clear();
        ChainsHeader* given = getChainsHeader(host, 10, 30, nullptr);
        failNthAllocation(n);
        // One more pulse per row than the header holds forces new blocks. On failure the given
        // header is gone too, so the caller must neither use nor free it; the live count confirms
        // that nothing is left.
        EXPECT_EQ(getChainsHeader(host, 10, 31, given), nullptr);
        EXPECT_EQ(host.messages.at(0).text, texts[n - 1]);
        EXPECT_EQ(liveAllocationCount(), live);
    }
}
