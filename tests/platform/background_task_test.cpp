/*
 * Checks the texts that describe a long job's progress and the headless host that runs such a job
 * on a thread of its own. The work reports through its task and polls the cancel flag, which is
 * raised after a scripted number of reports or by the waiting hook. runInBackground returns once
 * the work is over, and its result tells whether the work was cancelled.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/headless/headless_host.h"
#include "platform/progress_text.h"

TEST(ProgressText, DoneElapsedAndTimeLeftAtThePaceSoFar) {
    EXPECT_EQ(progressDoneText(123, 2900, "series"), "123 of 2900 series done");
    // 3725 s = 1 × 3600 + 2 × 60 + 5.
    EXPECT_EQ(progressElapsedText(3725), "elapsed 1:02:05");
    EXPECT_EQ(progressElapsedText(0.4), "elapsed 0:00:00");
    // With nothing done there is no pace to reckon from, so no number is given.
    EXPECT_EQ(progressLeftText(0, 2900, 12), "estimating time left");
    // A quarter done in 65 s: three times as long to go.
    EXPECT_EQ(progressLeftText(725, 2900, 65), "about 0:03:15 left");
    EXPECT_EQ(progressLeftText(2900, 2900, 65), "about 0:00:00 left");
}

namespace {
// Counts to `total`, reporting each step, until the flag is raised.
long countUntilCancelled(BackgroundTask& task, long total) {
    // The flag is tested before each step, so a flag raised before the start gives 0 and one
    // raised during report 3 gives 3.
    long done = 0;
    while (done < total && !task.cancelFlag().load()) task.report(++done, total);
    return done;
}
}  // namespace

TEST(HeadlessBackground, RunsTheWorkOffTheCallingThreadAndKeepsItsReports) {
    HeadlessHost host;
    long done = 0;
    std::thread::id workThread;
    EXPECT_FALSE(host.runInBackground(" Work ", [&](BackgroundTask& task) {
        workThread = std::this_thread::get_id();
        done = countUntilCancelled(task, 5);
    }));
    // A plain variable written by the other thread can be read here because the call has waited
    // for the work to end.
    EXPECT_EQ(done, 5);
    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_EQ(host.backgroundCaptions, std::vector<std::string>{" Work "});
    ASSERT_EQ(host.progressReports.size(), 5u);
    EXPECT_EQ(host.progressReports.back(), std::make_pair(5L, 5L));
}

TEST(HeadlessBackground, CancelScriptRaisesTheFlagAfterTheGivenReports) {
    const struct {
        long cancelAfter;
        long done;
    } cases[] = {{0, 0}, {3, 3}, {9, 9}};
    for (const auto& c : cases) {
        HeadlessHost host;
        host.cancelAfterReports = c.cancelAfter;
        // The start value -1 tells work that ran and counted 0 from work that never ran, in the
        // case cancelled after 0 reports.
        long done = -1;
        EXPECT_EQ(host.runInBackground("", [&](BackgroundTask& task) { done = countUntilCancelled(task, 10); }), true)
            << c.cancelAfter;
        EXPECT_EQ(done, c.done);
    }
}

// The waiting thread answers meanwhile (a front end's Ctrl+C) with the last report, once
// more when the work is over, and cancels the work when the answer says so.
TEST(HeadlessBackground, TheWaitingHookSeesTheReportsAndMayCancel) {
    HeadlessHost host;
    std::vector<std::pair<long, long>> seen;
    host.waiting = [&](long done, long total) {
        seen.emplace_back(done, total);
        return false;
    };
    EXPECT_FALSE(host.runInBackground("", [&](BackgroundTask& task) {
        countUntilCancelled(task, 3);
        // Keeps the work going after its last report, so that the hook is called at least once
        // before the closing call: hence two or more entries in seen.
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
    }));
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.back(), std::make_pair(3L, 3L));

    host.waiting = [](long done, long) { return done >= 1; };
    long done = 0;
    EXPECT_TRUE(host.runInBackground("", [&](BackgroundTask& task) {
        while (!task.cancelFlag().load()) {
            // A single report is enough to make the hook answer true; the loop has no other end
            // than the flag, so a cancel that got lost would hang the test.
            if (done == 0) task.report(++done, 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }));
    EXPECT_EQ(done, 1);
}

TEST(ProgressText, TheStatusBarNamesTheWorkAndItsProgress) {
    // The spaces around the caption are dropped.
    EXPECT_EQ(progressStatusText(" Statistical Simulation ", 4780, 72500, "series"),
              "Statistical Simulation: 4780 of 72500 series");
}
