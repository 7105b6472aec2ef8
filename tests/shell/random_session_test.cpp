// Random sessions of the window on the headless backend, bounded for CI: every seed one
// session of a few hundred events (tools/soak runs as many as asked), every invariant
// checked after every event. A failing seed prints its shortest failing event list as a
// regression test line for the list below.
#include <gtest/gtest.h>

#include "session/headless_session.h"

namespace {

constexpr int kEventsPerSession = 500;

class RandomSession : public testing::TestWithParam<uint64_t> {};

TEST_P(RandomSession, KeepsEveryInvariant) {
    const uint64_t seed = GetParam();
    const std::vector<int> events = firstEvents(kEventsPerSession);
    const std::optional<SessionFailure> failure = runHeadlessSession(seed, events);
    if (!failure) return;
    const std::vector<int> shortest = shrinkEvents(events, [&](const std::vector<int>& some) {
        const std::optional<SessionFailure> again = runHeadlessSession(seed, some);
        return again && again->what == failure->what;
    });
    ADD_FAILURE() << "seed " << seed << " fails after event " << failure->event << ": " << failure->what
                  << "\nshortest failing events:\n"
                  << describeEvents(seed, shortest) << "fails with: " << replayHeadlessSession(seed, shortest)
                  << "\nregression test: " << regressionLine(seed, shortest);
}

// Sessions that once failed, shrunk to the events that showed the fault.
TEST(RandomSessionRegression, TheseOnceFailed) {
    // New pulses: an etalon dropped from the required list kept its required mark.
    EXPECT_EQ(replayHeadlessSession(3u, {1969}), "");
    // Detection and Unselect All cleared the alphabet panel's marks with the required ones.
    EXPECT_EQ(replayHeadlessSession(11u, {54, 61}), "");
    // A simulation left the pulses of an earlier, longer series in a shorter one.
    EXPECT_EQ(replayHeadlessSession(10u, {129, 132, 136, 139}), "");
    // A cancelled simulation whose geometry admitted more pulses put a longer series back
    // into a header it had remade for its own, shorter length.
    EXPECT_EQ(replayHeadlessSession(40000028u, {263}), "");
    EXPECT_EQ(replayHeadlessSession(40000005u, {54, 58, 85, 87, 100, 154}), "");
    EXPECT_EQ(replayHeadlessSession(20261296u, {1266}), "");
    EXPECT_EQ(replayHeadlessSession(20261299u, {39, 43, 48}), "");
    // The same, found by the long soak (a simulation from the menu, "pulses 18 above 15").
    EXPECT_EQ(replayHeadlessSession(2025u, {1244}), "");
    // Create series of another geometry after a processing kept the old found-pulse count
    // over a smaller block.
    EXPECT_EQ(replayHeadlessSession(60000052u, {830, 834, 842, 844, 858, 866}), "");
    // A line of the parameter panel dragged past the plot of a low window stayed on
    // screen: the panel's repaint did not erase.
    EXPECT_EQ(replayHeadlessSession(702u, {1341, 1342, 1354, 1356, 1357, 1367, 1387, 1392, 1398, 1399, 1401, 1404, 1406,
                                           1410, 1411, 1414, 1427, 1430}),
              "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSession, testing::Range<uint64_t>(1, 21));

}  // namespace
