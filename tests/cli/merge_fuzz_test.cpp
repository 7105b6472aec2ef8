// brimolax-cli merge fed partial files that are damaged or forged: every truncation of a
// small one, flipped bytes, empty and binary files; dropped, swapped and repeated lines,
// numbers replaced by huge, negative and malformed ones, and flipped bytes again with the
// checksum made right, so that they reach the reading of every line. Each merge is either
// done (the file was still a sound slice) or refused with status 2 and one line on
// standard error naming the file, with no table written; never a crash, a hang or a
// sanitizer's report, and the process left as it was found.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "in_process_cli.h"
#include "sealed_partial.h"
#include "session/session_random.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

class MergeFuzz : public testing::Test {
protected:
    // The three slices of a small simulation: 2 and 3 pulses, two noise levels, 3
    // repeats, so that the middle slice shares its cells with both others.
    void SetUp() override {
        fs::create_directories(dir);
        for (int slice = 1; slice <= 3; ++slice) {
            const std::string part = path("part-" + std::to_string(slice));
            const CliResult r = runInProcess({"simulate", "--task", "1", "--length", "300", "--from", "2", "--to", "3",
                                              "--noise-steps", "2", "--noise-incr", "60", "--repeats", "3", "--shard",
                                              std::to_string(slice) + "/3", "--partial", part});
            ASSERT_EQ(r.exitCode, 0) << r.err;
            parts.push_back(part);
        }
        first = readFile(parts[0]);
        body = first.substr(0, first.rfind("check "));
        const CliResult plain = runInProcess({"merge", parts[0], parts[1], parts[2]});
        ASSERT_EQ(plain.exitCode, 0) << plain.err;
        table = plain.out;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    enum class Given { WithTheOthers, Alone };

    // The first slice replaced by `text` (or given alone): merged, or refused in one line
    // naming it. Only a sealed forgery may be merged into another table.
    void expectMergedOrRefused(const std::string& text, const std::string& what, Given given = Given::WithTheOthers) {
        const std::string mutant = path("mutant");
        std::ofstream(mutant, std::ios::binary | std::ios::trunc) << text;
        const std::string csv = path("table.csv");
        std::vector<std::string> arguments = {"merge", mutant, "--csv", csv};
        if (given == Given::WithTheOthers) arguments.insert(arguments.end(), {parts[1], parts[2]});
        const ProcessState before = ProcessState::now();
        const CliResult r = runInProcess(arguments);
        EXPECT_EQ(ProcessState::now(), before) << what;
        ++tried;
        if (r.exitCode == 0) {
            ++accepted;
            EXPECT_TRUE(fs::exists(csv)) << what;
            if (text.rfind(body, 0) == 0) {
                EXPECT_EQ(readFile(csv), table) << what;
            }
            fs::remove(csv);
            return;
        }
        EXPECT_EQ(r.exitCode, 2) << what << "\n" << r.err;
        EXPECT_TRUE(r.out.empty()) << what;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << "\n" << r.err;
        EXPECT_NE(r.err.find(mutant), std::string::npos) << what << "\n" << r.err;
        EXPECT_FALSE(fs::exists(csv)) << what;
    }

    fs::path dir = fs::temp_directory_path() / ("brimolax-merge-fuzz-" + std::to_string(::getpid()));
    std::vector<std::string> parts;
    std::string first;  // the first slice's file
    std::string body;   // the same without its checksum line
    std::string table;  // the three merged
    int tried = 0;
    int accepted = 0;
};

TEST_F(MergeFuzz, DamagedFilesAreRefusedNamingThem) {
    expectMergedOrRefused(first, "the sound slice");
    EXPECT_EQ(accepted, 1);
    for (size_t length = 0; length < first.size(); ++length)
        expectMergedOrRefused(first.substr(0, length), "cut to " + std::to_string(length) + " bytes");
    SessionRandom random(mixSeed(15, 1));
    for (int k = 0; k < 300; ++k) {
        std::string flipped = first;
        const size_t at = random.below(uint32_t(flipped.size()));
        flipped[at] = char(flipped[at] ^ (1 << random.below(8)));
        expectMergedOrRefused(flipped, "byte " + std::to_string(at) + " flipped");
    }
    for (int k = 0; k < 20; ++k) {
        std::string binary(random.between(1, 600), '\0');
        for (char& c : binary) c = char(random.below(256));
        expectMergedOrRefused(binary, "binary");
        expectMergedOrRefused(sealed(binary), "binary, sealed");
    }
    EXPECT_EQ(accepted, 1) << "of " << tried;
}

// Sealed again after the change, so that each reaches the reading of the lines.
TEST_F(MergeFuzz, ForgedFilesAreMergedOnlyWhenSound) {
    const std::vector<std::string> lines = linesOf(body);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> changed = lines;
        changed.erase(changed.begin() + long(i));
        expectMergedOrRefused(sealed(joined(changed)), "line " + std::to_string(i) + " dropped");
        changed = lines;
        changed.insert(changed.begin() + long(i), lines[i]);
        expectMergedOrRefused(sealed(joined(changed)), "line " + std::to_string(i) + " twice");
        if (i + 1 < lines.size()) {
            changed = lines;
            std::swap(changed[i], changed[i + 1]);
            expectMergedOrRefused(sealed(joined(changed)), "lines " + std::to_string(i) + " and next swapped");
        }
    }
    // Every word of every line replaced by numbers at and beyond every edge, and garbage.
    const char* const replacements[] = {"0",
                                        "1",
                                        "-1",
                                        "65535",
                                        "65536",
                                        "2147483648",
                                        "9223372036854775807",
                                        "-9223372036854775808",
                                        "99999999999999999999",
                                        "1e3",
                                        "0x10",
                                        "x",
                                        ""};
    for (size_t i = 0; i < lines.size(); ++i) {
        std::istringstream in(lines[i]);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        for (size_t w = 0; w < words.size(); ++w)
            for (const char* replacement : replacements) {
                std::vector<std::string> changed = words;
                changed[w] = replacement;
                std::string line;
                for (const std::string& word : changed) line += (line.empty() ? "" : " ") + word;
                std::vector<std::string> file = lines;
                file[i] = line;
                expectMergedOrRefused(sealed(joined(file)), "line " + std::to_string(i) + ", word " +
                                                                std::to_string(w) + " made '" + replacement + "'");
            }
    }
    SessionRandom random(mixSeed(15, 2));
    for (int k = 0; k < 300; ++k) {
        std::string flipped = body;
        const size_t at = random.below(uint32_t(flipped.size()));
        flipped[at] = char(flipped[at] ^ (1 << random.below(8)));
        expectMergedOrRefused(sealed(flipped), "byte " + std::to_string(at) + " flipped, sealed");
    }
    // The one slice of a simulation with an empty table: its axes hold no pulse count
    // and no noise level.
    std::vector<std::string> empty;
    for (const std::string& line : lines) {
        if (line.rfind("cell ", 0) == 0) continue;
        if (line.rfind("slice ", 0) == 0)
            empty.push_back("slice 1 1");
        else if (line.rfind("series ", 0) == 0)
            empty.push_back("series 0 0 0");
        else if (line.rfind("axes ", 0) == 0)
            empty.push_back("axes 0 0");
        else if (line.rfind("pulses", 0) == 0)
            empty.push_back("pulses");
        else if (line.rfind("noise", 0) == 0)
            empty.push_back("noise");
        else
            empty.push_back(line);
    }
    expectMergedOrRefused(sealed(joined(empty)), "an empty table", Given::Alone);
    EXPECT_GE(tried, 500);
}

}  // namespace
