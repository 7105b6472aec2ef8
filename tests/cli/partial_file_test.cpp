// brimolax-cli merge given partial files that pass the checksum but could not have come
// from a slice (a file edited and re-signed, or made by another program), and files that
// are no files at all: each is refused with one line naming it, status 2, no table.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli_runner.h"

namespace {

namespace fs = std::filesystem;

// The text with the checksum line merge expects: FNV-1a over everything before it.
std::string signedPartial(const std::string& body) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : body) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char check[40];
    std::snprintf(check, sizeof check, "check %016llx\n", static_cast<unsigned long long>(hash));
    return body + check;
}

// One slice 1/1 of a table of one cell (3 pulses, noise 0, 2 repeats).
std::string partialWith(const std::string& axes, const std::string& series, const std::string& cells) {
    return signedPartial("brimolax-partial 1\nversion 1.0.0\nfingerprint 02f8b906fdc4ccb8\nslice 1 1\nseries " +
                         series + "\nrepeats 2\n" + axes + cells);
}

const char kOneCellAxes[] = "axes 1 1\npulses 3\nnoise 0\n";

struct PartDir {
    fs::path dir = fs::temp_directory_path() / ("brimolax-partials-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    PartDir() { fs::create_directories(dir); }
    ~PartDir() { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& text) const {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

void expectRefused(const CliResult& r, const std::string& file) {
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty()) << r.out;
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST(MergeOfForgedPartials, RefusesNumbersNoSliceCanHold) {
    PartDir d;
    // The fixture itself is sound: signed as merge signs, it merges.
    const CliResult sound = runCli("merge " + d.write("sound", partialWith(kOneCellAxes, "0 2 2", "cell 0 2 10 20 1\n")));
    ASSERT_EQ(sound.exitCode, 0) << sound.err;
    EXPECT_EQ(sound.out, "pulses,noise,restoring,detection,recognition\n3,0,5,0,1\n");

    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        // A cell number at the top of the 64-bit range: its repeat bounds would overflow.
        {"huge-cell", partialWith(kOneCellAxes, "0 2 2", "cell 9223372036854775807 2 0 0 0\n")},
        {"negative-cell", partialWith(kOneCellAxes, "0 2 2", "cell -9223372036854775807 2 0 0 0\n")},
        // Sums no two series make: doubling them for the mean would overflow.
        {"huge-restoring", partialWith(kOneCellAxes, "0 2 2", "cell 0 2 9223372036854775807 0 0\n")},
        {"low-restoring", partialWith(kOneCellAxes, "0 2 2", "cell 0 2 -9223372036854775807 0 0\n")},
        {"huge-detection", partialWith(kOneCellAxes, "0 2 2", "cell 0 2 0 9223372036854775807 0\n")},
        {"negative-detection", partialWith(kOneCellAxes, "0 2 2", "cell 0 2 0 -1 0\n")},
        {"recognition-above-repeats", partialWith(kOneCellAxes, "0 2 2", "cell 0 2 0 0 3\n")},
        {"negative-recognition", partialWith(kOneCellAxes, "0 2 2", "cell 0 2 0 0 -1\n")},
        // A table without pulse counts or noise levels: no simulation has one.
        {"no-axes", partialWith("axes 0 0\npulses\nnoise\n", "0 0 0", "")},
        {"no-levels", partialWith("axes 1 0\npulses 3\nnoise\n", "0 0 0", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = d.write(c.name, c.text);
        expectRefused(runCli("merge " + file), file);
    }
}

// A pipe or a device is not read: one nobody writes to (or /dev/zero) would keep merge
// waiting or reading for ever.
TEST(MergeOfForgedPartials, RefusesWhatIsNotARegularFile) {
    PartDir d;
    const std::string pipe = (d.dir / "pipe").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& file : {pipe, d.dir.string()}) {
        SCOPED_TRACE(file);
        expectRefused(runCli("merge " + file), file);
    }
}

}  // namespace
