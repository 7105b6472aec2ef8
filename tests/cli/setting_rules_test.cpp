// brimolax-cli takes each setting by the rule the window's dialogs take it by: an
// option's range is its rule's range, so a changed rule changes both front ends (the
// window's side: tests/shell/parameter_dialogs_test.cpp).
#include <gtest/gtest.h>

#include <string>

#include "cli_runner.h"
#include "shell/rules/noise_level.h"

TEST(CliSettingRules, NoiseIsTakenWithinTheNoiseRuleAndRefusedJustOutside) {
    const SettingRange range = kNoiseLevelRange;
    const std::string within = std::to_string(range.least) + ".." + std::to_string(range.most);
    for (const int64_t level : {range.least, range.most}) {
        SCOPED_TRACE(level);
        const CliResult result = runCli("run --repeat 0 --noise " + std::to_string(level));
        EXPECT_EQ(result.exitCode, 0) << result.err;
    }
    for (const int64_t level : {range.least - 1, range.most + 1}) {
        SCOPED_TRACE(level);
        const CliResult result = runCli("run --repeat 0 --noise " + std::to_string(level));
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "brimolax-cli: --noise: " + std::to_string(level) + " is out of range " + within + "\n");
    }
}

// The dialogs take 0 pulses (made as the middle of the admitted range) and an init
// position of 0 (placed from the first pulse): so do the options.
TEST(CliSettingRules, ZeroPulsesAndInitPositionZeroAreTakenAsTheDialogsTakeThem) {
    const CliResult result = runCli("run --repeat 1 --pulses 0 --subset-position 0");
    EXPECT_EQ(result.exitCode, 0) << result.err;
}
