#include <gtest/gtest.h>

#include <vector>

#include "cli_runner.h"
#include "json_lines.h"

TEST(CliEtalons, PrintsTheTwentyEtalons) {
    const CliResult result = runCli("etalons");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const json etalons = json::parse(result.out)["etalons"];
    ASSERT_EQ(etalons.size(), 20u);
    for (const json& etalon : etalons) EXPECT_EQ(etalon.size(), 20u);
    EXPECT_EQ(etalons[0], json(std::vector<int>(20, 60)));
    EXPECT_EQ(etalons[2][0], 12);
    EXPECT_EQ(etalons[10][2], -105);
}

TEST(CliRun, DetectionPrintsTheStartStateAndEveryRunTheSameWayTwice) {
    const CliResult first = runCli("run --task 1 --repeat 2");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // A second process with the same arguments must print the same bytes, so whatever varies the
    // series has to start from the same state in each process.
    EXPECT_EQ(runCli("run --task 1 --repeat 2").out, first.out);
    const std::vector<json> lines = jsonLines(first.out);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t r = 0; r < lines.size(); ++r) {
        SCOPED_TRACE(r);
        expectEveryField(lines[r]);
        EXPECT_EQ(lines[r]["run"], r);
        EXPECT_EQ(lines[r]["task_case"], 1);
        EXPECT_EQ(lines[r]["series_type"], 1);
    }
    // Line 0: the start-up series, no noise, nothing processed.
    EXPECT_TRUE(lines[0]["result"].is_null());
    EXPECT_EQ(lines[0]["series"]["noise_level"], 0);
    EXPECT_EQ(lines[0]["series"]["positions"],
              json({0, 40, 80, 120, 160, 200, 240, 280, 320, 360, 400, 440, 481, 521, 568, 727, 875, 1032}));
    EXPECT_EQ(lines[0]["chains"]["list"].size(), 0u);
    EXPECT_EQ(lines[0]["found"]["count"], 0);
    // Detection looks for the current etalon alone.
    for (size_t r = 1; r < lines.size(); ++r) {
        EXPECT_EQ(lines[r]["result"], 1);
        EXPECT_EQ(lines[r]["series"]["noise_level"], 20);
        for (const json& etalon : lines[r]["series"]["etalons"]) EXPECT_EQ(etalon, 1);
        EXPECT_EQ(lines[r]["found"]["count"], lines[r]["series"]["quantity"]);
        EXPECT_GE(lines[r]["chains"]["list"].size(), 1u);
    }
    // Within one process the series must still differ from run to run; a generator restarted for
    // each run would fail here.
    EXPECT_NE(lines[1]["series"]["positions"], lines[2]["series"]["positions"]);
}

TEST(CliRun, RecognitionOfCutOffPulsesUsesTheLostDataAndNoiseLevels) {
    const std::string arguments = "run --task 2 --series-type 2 --lost-data 25 --noise 35 --repeat 3";
    const CliResult first = runCli(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(runCli(arguments).out, first.out);
    const std::vector<json> lines = jsonLines(first.out);
    ASSERT_EQ(lines.size(), 4u);
    // Gathered over all three runs, because a single series may happen to have no pulse with a
    // non-zero begin.
    bool somePulseCut = false;
    for (size_t r = 0; r < lines.size(); ++r) {
        SCOPED_TRACE(r);
        expectEveryField(lines[r]);
        EXPECT_EQ(lines[r]["task_case"], 2);
        EXPECT_EQ(lines[r]["series_type"], 2);
        if (r == 0) continue;
        EXPECT_EQ(lines[r]["series"]["noise_level"], 35);
        EXPECT_TRUE(lines[r]["result"].is_number_integer());
        for (const json& begin : lines[r]["series"]["begins"]) somePulseCut = somePulseCut || begin != 0;
        // Recognition: one etalon per series.
        const json etalons = lines[r]["series"]["etalons"];
        for (const json& etalon : etalons) EXPECT_EQ(etalon, etalons[0]);
    }
    EXPECT_TRUE(somePulseCut);
}

TEST(CliRun, GeometryIsCommittedForTheNextSeries) {
    const CliResult result = runCli("run --task 4 --length 600 --tmin 30 --tmax 100 --pulses 12");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<json> lines = jsonLines(result.out);
    // No --repeat is given: the default is one run, hence the start-up line plus one.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["series"]["length"], 1200);  // the start-up series stays until the next is made
    const json& series = lines[1]["series"];
    EXPECT_EQ(series["length"], 600);
    EXPECT_EQ(series["tmin"], 30);
    EXPECT_EQ(series["tmax"], 100);
    // The requested 12 lies between the bounds checked below, 6 and 20; both quotients are cut to
    // whole numbers (619 / 100 and 610 / 30).
    EXPECT_EQ(series["quantity"], 12);
    EXPECT_EQ(series["min_pulses"], 6);   // (600 + 19) / 100
    EXPECT_EQ(series["max_pulses"], 20);  // (600 - 20 + 30) / 30
}

TEST(CliRun, BadArgumentsGiveOneLineNamingTheOptionAndExitTwo) {
    struct Case {
        const char* arguments;
        const char* named;
    };
    // Where options clash, one of them has to be named: --tmin 50 with --tmax 40 is reported under
    // --tmax, and --length 25 with both periods at 20 under --length.
    for (const Case c :
         {Case{"--tmin 0", "--tmin"}, Case{"--tmin 50 --tmax 40", "--tmax"}, Case{"--required 0,21", "--required"},
          Case{"--length abc", "--length"}, Case{"--no-such-option 3", "--no-such-option"},
          Case{"--noise 20000", "--noise"}, Case{"--series-type 3", "--series-type"}, Case{"--tmax 10", "--tmax"},
          Case{"--length 25 --tmin 20 --tmax 20", "--length"}, Case{"--alphabets \"1,2;2,3\"", "--alphabets"},
          Case{"--alphabets \"1,2;;3\"", "--alphabets"}, Case{"--task 1 --alphabets 2,3", "--alphabets"},
          Case{"--current-subset 1", "--current-subset"},
          Case{"--subsets \"1,2\" --current-subset 2", "--current-subset"}, Case{"--subset \"1,2;3\"", "--subset"},
          Case{"--subset-proceeding 3", "--subset-proceeding"}}) {
        const CliResult result = runCli(std::string("run ") + c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_EQ(result.out, "") << c.arguments;
        EXPECT_NE(result.err.find(c.named), std::string::npos) << c.arguments << ": " << result.err;
        // Must come before the newline check: for an empty text size() - 1 wraps round to npos,
        // which is also what find returns when there is no newline, so that check would pass.
        ASSERT_FALSE(result.err.empty()) << c.arguments;
        // The first newline has to be the last character, which means exactly one finished line.
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << c.arguments << ": " << result.err;
    }
}

TEST(CliRun, StoredAlphabetsAndSubsetsShapeTheNextSeries) {
    struct Case {
        const char* arguments;
        int taskCase;
        std::vector<int> cycle;  // the etalon sequence the series repeats
    };
    // Alphabets and subsets are numbered from 1: --current-alphabet 1 selects 1,2 and
    // --current-subset 2 selects 7,8,9.
    for (const Case& c :
         {Case{"--alphabets \"1,2;3,4\" --current-alphabet 1", 48, {}},
          Case{"--series-type 36 --task 1 --subset 3,5", 36, {3, 5}},
          Case{"--series-type 40 --task 2 --subsets \"3,5;7,8,9\" --current-subset 2", 40, {7, 8, 9}}}) {
        SCOPED_TRACE(c.arguments);
        const CliResult result = runCli(std::string("run --repeat 1 ") + c.arguments);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        const std::vector<json> lines = jsonLines(result.out);
        ASSERT_EQ(lines.size(), 2u);
        expectEveryField(lines[1]);
        EXPECT_EQ(lines[1]["task_case"], c.taskCase);
        EXPECT_TRUE(lines[1]["result"].is_number_integer());
        const json& etalons = lines[1]["series"]["etalons"];
        for (size_t p = 0; p < etalons.size(); ++p) {
            // An empty cycle means the order is free and only membership is checked; it also keeps
            // the modulo below from dividing by zero.
            if (c.cycle.empty()) {
                // Drawn from the current alphabet alone.
                EXPECT_TRUE(etalons[p] == 1 || etalons[p] == 2) << p;
            } else {
                // The subset repeats from the first pulse on: with 7,8,9 pulse 4 gives 4 % 3 = 1,
                // so etalon 8.
                EXPECT_EQ(etalons[p], c.cycle[p % c.cycle.size()]) << p;
            }
        }
    }
}
