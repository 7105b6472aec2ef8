// brimolax-cli with random and mutated arguments: every command line is either done
// (status 0, with the lines it promises) or refused with one line on standard error,
// nothing on standard output and no file changed (status 2); never a crash or a
// sanitizer's report, and no file replaced that the line does not name as an output.
// The values are drawn from sound ones, edges and garbage
// (tests/session/session_random.h); counts that only make a run longer (--repeat,
// --repeats, --noise-steps) stay small or are garbage; file names are empty, fresh,
// unwritable, or the files of the test's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "session/session_random.h"

namespace fs = std::filesystem;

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

// For the shell; an argument ends at a NUL, as no command line can hold one.
std::string quoted(const std::string& text) {
    std::string q = "'";
    for (char c : text.substr(0, text.find('\0'))) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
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

// The test's folder: a sound partial result, an old table and an old picture, which a
// command may replace only when it names them as its output.
struct Folder {
    fs::path dir = fs::temp_directory_path() / ("brimolax-argument-fuzz-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(path("old.csv")) << "old table";
        std::ofstream(path("old.png")) << "old picture";
    }
    ~Folder() { fs::remove_all(dir); }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    std::string snapshot() const {
        std::string all;
        for (const auto& entry : fs::directory_iterator(dir))
            all += entry.path().string() + "=" + readFile(entry.path().string()) + "\n";
        return all;
    }
};

std::string fileName(SessionRandom& random, const Folder& folder, const char* extension) {
    return random.pick(std::vector<std::string>{"", folder.path("new") + extension, folder.path("old.csv"),
                                                folder.path("old.png"), folder.path("part"),
                                                folder.path("missing/x") + extension, folder.dir.string()});
}

std::vector<std::string> commandLine(SessionRandom& random, const Folder& folder) {
    std::vector<std::string> args;
    const bool simulate = random.percent(35);
    const bool files = !simulate && random.percent(15);
    args.push_back(simulate             ? "simulate"
                   : files              ? random.pick(std::vector<std::string>{"merge", "process"})
                   : random.percent(95) ? "run"
                                        : random.pick(std::vector<std::string>{"etalons", "", "merge", "runn"}));
    if (args[0] == "merge") {
        for (int k = random.between(0, 2); k > 0; --k) args.push_back(fileName(random, folder, ".txt"));
    } else if (args[0] == "process") {
        args.insert(args.end(), {"--task", "1", "--tmin", "20", "--tmax", "300", "--series"});
        args.push_back(fileName(random, folder, ".txt"));
    } else if (!files) {
        for (int k = random.between(0, 6); k > 0; --k) {
            const Option& option = random.pick(random.percent(simulate ? 50 : 0) ? kSimulate : kSettings);
            args.push_back(option.name);
            if (random.percent(95)) args.push_back(value(option, random));
        }
    }
    if (simulate) {
        for (const char* count : {"--noise-steps", "--repeats"}) {
            args.push_back(count);
            args.push_back(boundedCount(random));
        }
        if (random.percent(50)) args.insert(args.end(), {"--from", "2", "--to", "3"});
        if (random.percent(20)) args.insert(args.end(), {"--csv", fileName(random, folder, ".csv")});
        if (random.percent(15)) args.insert(args.end(), {"--image", fileName(random, folder, ".png")});
        if (random.percent(15))
            args.insert(args.end(), {"--shard", random.pick(std::vector<std::string>{"1/2", "2/2", "3/2", "1/0"}),
                                     "--partial", fileName(random, folder, ".txt")});
    } else if (args[0] == "merge") {
        if (random.percent(50)) args.insert(args.end(), {"--csv", fileName(random, folder, ".csv")});
    } else if (args[0] == "run") {
        if (random.percent(50)) {
            args.push_back("--repeat");
            args.push_back(boundedCount(random));
        }
        if (random.percent(10)) args.insert(args.end(), {"--image", fileName(random, folder, ".png")});
    }
    if (random.percent(10)) args.push_back("--progress");
    // Mutations: an option without its dashes, a stray word, an option twice, one cut short.
    if (random.percent(15) && args.size() > 1) args[1 + random.below(uint32_t(args.size() - 1))].erase(0, 1);
    if (random.percent(10)) args.insert(args.begin() + random.below(uint32_t(args.size() + 1)), "--bogus");
    if (random.percent(10)) args.push_back(args.back());
    if (random.percent(10) && args.size() > 1) args.pop_back();
    return args;
}

// The value of the last `option` in the line, or none.
std::string valueOf(const std::vector<std::string>& args, const std::string& option) {
    std::string value;
    for (size_t k = 0; k + 1 < args.size(); ++k)
        if (args[k] == option) value = args[k + 1];
    return value;
}

size_t lineCount(const std::string& text) {
    return size_t(std::count(text.begin(), text.end(), '\n'));
}

TEST(CliArgumentFuzz, EveryCommandLineIsDoneOrRefusedInOneLine) {
    Folder folder;
    ASSERT_EQ(runCli("simulate --task 1 --length 300 --from 2 --to 2 --noise-steps 1 --repeats 2 --shard 1/1 "
                     "--partial " +
                     folder.path("part"))
                  .exitCode,
              0);
    SessionRandom random(mixSeed(1, 0));
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::vector<std::string> args = commandLine(random, folder);
        std::string line;
        for (const std::string& arg : args) line += quoted(arg) + " ";
        const std::string before = folder.snapshot();
        std::map<std::string, std::string> kept;
        for (const char* name : {"old.csv", "old.png", "part"}) kept[folder.path(name)] = readFile(folder.path(name));
        const CliResult result = runCli(line);
        SCOPED_TRACE("brimolax-cli " + line);
        ASSERT_TRUE(result.exitCode == 0 || result.exitCode == 2) << "status " << result.exitCode << "\n" << result.err;
        if (result.exitCode == 2) {
            EXPECT_TRUE(result.out.empty());
            ASSERT_FALSE(result.err.empty());
            EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
            EXPECT_EQ(folder.snapshot(), before);
            continue;
        }
        // Done: the lines the command promises, and only its outputs replaced.
        std::vector<std::string> outputs;
        for (const char* option : {"--csv", "--image", "--partial"})
            if (const std::string output = valueOf(args, option); !output.empty()) outputs.push_back(output);
        if (args[0] == "run") {
            const std::string repeats = valueOf(args, "--repeat");
            EXPECT_EQ(lineCount(result.out), 1 + (repeats.empty() ? 1 : std::stoul(repeats)));
        } else if (args[0] == "simulate" || args[0] == "merge") {
            const bool toFile = !valueOf(args, "--csv").empty() || !valueOf(args, "--partial").empty();
            EXPECT_EQ(result.out.empty(), toFile) << result.out;
            if (!toFile) {
                EXPECT_EQ(result.out.rfind("pulses,noise,restoring,detection,recognition\n", 0), 0u);
            }
        }
        const bool progress = std::find(args.begin(), args.end(), "--progress") != args.end();
        if (!progress) {
            EXPECT_EQ(result.err, "");
        }
        for (const auto& [file, was] : kept) {
            if (std::find(outputs.begin(), outputs.end(), file) == outputs.end()) {
                EXPECT_EQ(readFile(file), was) << file;
            }
        }
    }
}

}  // namespace
