// brimolax-cli with random and mutated arguments: every command line is either done
// (status 0) or refused with one line on standard error and nothing on standard output
// (status 2); never a crash or a sanitizer's report. The values are drawn from
// sound ones, edges and garbage (tests/session/session_random.h); counts that only make
// a run longer (--repeat, --repeats, --noise-steps) stay small or are garbage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "session/session_random.h"

namespace {

struct Option {
    const char* name;
    int low, high;  // the sound values; 0, 0 for a list of etalons
};

const std::vector<Option> kSettings = {
    {"--series-type", 1, 40},
    {"--task", 1, 64},
    {"--length", 1, 2000},
    {"--tmin", 1, 200},
    {"--tmax", 1, 300},
    {"--pulses", 0, 60},
    {"--noise", 0, 200},
    {"--lost-data", 0, 100},
    {"--required", 0, 0},
    {"--alphabets", 0, 0},
    {"--current-alphabet", 0, 4},
    {"--subsets", 0, 0},
    {"--current-subset", 0, 4},
    {"--subset", 0, 0},
    {"--subset-mode", 0, 6},
    {"--subset-position", 0, 40},
    {"--subset-proceeding", 0, 3},
};
const std::vector<Option> kSimulate = {
    {"--from", 0, 8},        {"--to", 0, 8},      {"--incr", 0, 3}, {"--noise-initial", 0, 100},
    {"--noise-incr", 0, 40}, {"--threads", 0, 9},
};

std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string value(const Option& option, SessionRandom& random) {
    if (option.low == 0 && option.high == 0) {
        std::string groups = randomListText(random, random.percent(90) ? 20 : 25);
        if (random.percent(40)) groups += ";" + randomListText(random, 20);
        return groups;
    }
    return randomNumberText(random, option.low, option.high);
}

// A small count, or garbage that must be refused.
std::string boundedCount(SessionRandom& random) {
    return random.percent(80) ? std::to_string(random.between(0, 2))
                              : random.pick(std::vector<std::string>{"", "-1", "x", "1e3", "99999999999", "0x2"});
}

std::vector<std::string> commandLine(SessionRandom& random) {
    std::vector<std::string> args;
    const bool simulate = random.percent(35);
    args.push_back(simulate             ? "simulate"
                   : random.percent(95) ? "run"
                                        : random.pick(std::vector<std::string>{"etalons", "", "merge", "runn"}));
    for (int k = random.between(0, 6); k > 0; --k) {
        const Option& option = random.pick(random.percent(simulate ? 50 : 0) ? kSimulate : kSettings);
        args.push_back(option.name);
        if (random.percent(95)) args.push_back(value(option, random));
    }
    if (simulate) {
        for (const char* count : {"--noise-steps", "--repeats"}) {
            args.push_back(count);
            args.push_back(boundedCount(random));
        }
        if (random.percent(50)) args.insert(args.end(), {"--from", "2", "--to", "3"});
    } else if (random.percent(50)) {
        args.push_back("--repeat");
        args.push_back(boundedCount(random));
    }
    // Mutations: an option without its dashes, a stray word, an option twice, one cut short.
    if (random.percent(15) && args.size() > 1) args[1 + random.below(uint32_t(args.size() - 1))].erase(0, 1);
    if (random.percent(10)) args.insert(args.begin() + random.below(uint32_t(args.size() + 1)), "--bogus");
    if (random.percent(10)) args.push_back(args.back());
    if (random.percent(10) && args.size() > 1) args.pop_back();
    return args;
}

TEST(CliArgumentFuzz, EveryCommandLineIsDoneOrRefusedInOneLine) {
    SessionRandom random(mixSeed(1, 0));
    for (int attempt = 0; attempt < 60; ++attempt) {
        std::string line;
        for (const std::string& arg : commandLine(random)) line += quoted(arg) + " ";
        const CliResult result = runCli(line);
        SCOPED_TRACE("brimolax-cli " + line);
        ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 2) << "status " << result.exitCode << "\n" << result.err;
        if (result.exitCode == 2) {
            EXPECT_TRUE(result.out.empty());
            ASSERT_FALSE(result.err.empty());
            EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
        }
    }
}

}  // namespace
