/*
 * Checks how a processing algorithm is picked and then run. The choice depends on the caller, the
 * task case and the series type alone, so it is compared with a table and needs no series. The run
 * tests share one prepared series, chain list and input set. Those on refusals break one input at
 * a time, expect a refusal, and put the value back before the next step, because the same inputs
 * serve the whole test and a leftover fault could cause the next refusal instead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "detect/chains_header.h"
#include "detect/processing_dispatch.h"
#include "model/series_header.h"
#include "platform/allocation.h"
#include "processing_fixture.h"

namespace {
using A = ProcessingAlgorithm;

struct Choice {
    uint16_t taskCase;
    uint16_t seriesType;
    A menu;
    A simulation;
};

// The callers differ only for two task cases: with 48 the menu recognises over the alphabet while
// the simulation merely detects, and with 8 the simulation gets no algorithm. Series type 40
// counts as an unknown number of pulses for tasks 36 and 40, but as a known number for 2, 4 and
// 48.
const Choice kChoices[] = {
    {2, 4, A::RecognizeUnknownNumber, A::RecognizeUnknownNumber},
    {2, 8, A::RecognizeUnknownNumber, A::RecognizeUnknownNumber},
    {2, 40, A::RecognizeKnownNumber, A::RecognizeKnownNumber},
    {2, 1, A::RecognizeKnownNumber, A::RecognizeKnownNumber},
    {36, 8, A::DetectTuplesUnknownNumber, A::DetectTuplesUnknownNumber},
    {36, 40, A::DetectTuplesUnknownNumber, A::DetectTuplesUnknownNumber},
    {36, 36, A::DetectTuplesKnownNumber, A::DetectTuplesKnownNumber},
    {40, 4, A::RecognizeTuplesUnknownNumber, A::RecognizeTuplesUnknownNumber},
    {40, 40, A::RecognizeTuplesUnknownNumber, A::RecognizeTuplesUnknownNumber},
    {40, 36, A::RecognizeTuplesKnownNumber, A::RecognizeTuplesKnownNumber},
    {48, 4, A::RecognizeAlphabetUnknownNumber, A::DetectUnknownNumber},
    {48, 40, A::RecognizeAlphabetKnownNumber, A::DetectKnownNumber},
    {48, 1, A::RecognizeAlphabetKnownNumber, A::DetectKnownNumber},
    {1, 8, A::DetectUnknownNumber, A::DetectUnknownNumber},
    {4, 40, A::DetectKnownNumber, A::DetectKnownNumber},
    {64, 2, A::DetectKnownNumber, A::DetectKnownNumber},
    {1, 16, A::DetectKnownNumber, A::DetectKnownNumber},
    {8, 1, A::DetectKnownNumber, A::None},
    {8, 4, A::DetectUnknownNumber, A::None},
};

class DispatchTest : public testing::Test {
protected:
    void SetUp() override {
        // The series comes first, since the chain list is sized by its wMaxPulses.
        series = maker.make(3, SeriesRecipe{});
        chains = getChainsHeader(maker.host, 10, series->wMaxPulses, nullptr);
        inputs.etalons = maker.etalons;
        inputs.etalonsNumber = 20;
        inputs.wTmin = 40;
        inputs.wTmax = 181;
        inputs.candidateCount = static_cast<uint16_t>(list.size());
        // inputs points into list, so a test that writes list[1] changes what the run sees. list
        // must not grow after this, or the pointer would dangle.
        inputs.candidates = list.data();
        // A mark that a refused run must leave in place; expectRejected looks for it.
        series->wFoundPulses = 7;
    }
    void TearDown() override {
        freeChainsHeader(maker.host, chains);
        freeSeriesHeader(maker.host, series);
    }
    // A refused run shows one box and changes neither the series nor the chain list.
    void expectRejected(A algorithm, SeriesHeader* target, const char* text) {
        maker.host.messages.clear();
        ProcessingOutcome outcome = runProcessingAlgorithm(maker.host, algorithm, inputs, chains, target);
        EXPECT_EQ(outcome.status, ProcessingStatus::Rejected);
        // Stops here unless there is exactly one box, because messages[0] is read next. A null
        // text checks the count alone.
        ASSERT_EQ(maker.host.messages.size(), 1u);
        if (text) {
            EXPECT_EQ(maker.host.messages[0].text, text);
        }
        EXPECT_EQ(series->wFoundPulses, 7);
        EXPECT_EQ(chains->wQuanPulses, 0);
    }

    SeriesMaker maker;
    std::vector<uint16_t> list = {1, 5, 20};
    ProcessingInputs inputs;
    SeriesHeader* series = nullptr;
    ChainsHeader* chains = nullptr;
};
}  // namespace

TEST(Dispatch, ChoosesTheAlgorithmByTaskCaseAndSeriesType) {
    for (const Choice& c : kChoices) {
        SCOPED_TRACE(testing::Message() << "task " << c.taskCase << ", series " << c.seriesType);
        EXPECT_EQ(chooseProcessingAlgorithm(ProcessingCaller::Menu, c.taskCase, c.seriesType), c.menu);
        EXPECT_EQ(chooseProcessingAlgorithm(ProcessingCaller::Simulation, c.taskCase, c.seriesType), c.simulation);
    }
}

TEST_F(DispatchTest, RunsTheChosenAlgorithmOnTheSeries) {
    ProcessingOutcome outcome = runProcessingAlgorithm(maker.host, A::DetectKnownNumber, inputs, chains, series);
    EXPECT_EQ(outcome.status, ProcessingStatus::Ran);
    EXPECT_EQ(outcome.result, 1);
    // 18 replaces the 7 written by SetUp, so the run did store its result.
    EXPECT_EQ(series->wFoundPulses, 18);
    EXPECT_EQ(chains->wPretenders, 1);
    // Having no algorithm is an outcome of its own: unlike a refusal it shows no box.
    outcome = runProcessingAlgorithm(maker.host, A::None, inputs, chains, series);
    EXPECT_EQ(outcome.status, ProcessingStatus::NoAlgorithm);
    EXPECT_TRUE(maker.host.messages.empty());
}

TEST_F(DispatchTest, UnusableInputsAreRefusedWithAMessage) {
    expectRejected(A::DetectKnownNumber, nullptr, "Не определен lpSeriesHeader!");
    // One past the 20 etalons of the set; the 0 tried below is just under the first valid number.
    list[1] = 21;
    expectRejected(A::DetectKnownNumber, series, "Номер эталона 21 в списке эталонов вне набора эталонов 1..20!");
    list[1] = 0;
    expectRejected(A::RecognizeKnownNumber, series, nullptr);
    list[1] = 5;
    inputs.wTmin = 0;
    expectRejected(A::DetectKnownNumber, series, nullptr);  // the geometry check's own text
    inputs.wTmin = 40;
    inputs.wTmax = 19;  // below the etalon length: windows would reach outside the series
    expectRejected(A::DetectUnknownNumber, series, nullptr);
    inputs.wTmax = 181;
    series->dwSeriesSize = series->dwReservedSize + 1;
    expectRejected(A::DetectKnownNumber, series, nullptr);
    series->dwSeriesSize = 1200;
    inputs.etalons = nullptr;
    expectRejected(A::DetectKnownNumber, series, "Не определен набор эталонов!");
}

TEST_F(DispatchTest, TupleAndChainListInputsAreCheckedToo) {
    ChainsHeader* none = nullptr;
    // expectRejected reads chains, so the run with a null list is checked by hand. The second swap
    // must follow, or TearDown would not free the list.
    std::swap(chains, none);
    maker.host.messages.clear();
    EXPECT_EQ(runProcessingAlgorithm(maker.host, A::RecognizeUnknownNumber, inputs, chains, series).status,
              ProcessingStatus::Rejected);
    EXPECT_EQ(maker.host.messages.at(0).text, "Не определен lpChainsHeader!");
    std::swap(chains, none);

    expectRejected(A::DetectTuplesKnownNumber, series, "Не выбран набор импульсов!");
    const int32_t subset[] = {2, 40};
    inputs.subsetLength = 2;
    inputs.selectedSubset = subset;
    expectRejected(A::DetectTuplesUnknownNumber, series, nullptr);
    const int32_t tuple[] = {2, 4};
    const int32_t sizes[] = {2, 0};  // an empty tuple
    const int32_t* rows[] = {tuple, tuple};
    inputs.subsetRows = 2;
    inputs.subsetSizes = sizes;
    inputs.subsetLists = rows;
    expectRejected(A::RecognizeTuplesKnownNumber, series, "Пустой набор в selectedSubsetArray!");
}
