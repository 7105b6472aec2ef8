// brimolax-cli process, run as a program: a series from a file processed as run processes
// its own, files of every layout read alike, bad files refused naming the file and where.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "json_lines.h"

namespace {

namespace fs = std::filesystem;

// A directory for one test's files, removed by the destructor even when an ASSERT leaves the test
// early. The process id and test name in its path keep tests running at the same time apart.
struct Folder {
    fs::path dir = fs::temp_directory_path() / ("brimolax-process-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { fs::create_directories(dir); }
    ~Folder() { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& content) const {
        // The temporary stream closes at the end of this statement, so the content is on file
        // before the path is handed to another process. Binary mode keeps \r\n and array bytes as
        // given, and a name used again replaces the earlier file.
        std::ofstream(dir / name, std::ios::binary) << content;
        return (dir / name).string();
    }
};

// One value a line, the text layout that process reads as a series.
std::string column(const json& values) {
    std::string text;
    for (const json& value : values) text += std::to_string(value.get<int>()) + "\n";
    return text;
}

// A NumPy .npy file: version 1 header padded to 64 bytes, then the elements as given.
std::string npy(const std::string& descr, const std::string& shape, const std::string& data, bool fortran = false) {
    std::string header =
        "{'descr': '" + descr + "', 'fortran_order': " + (fortran ? "True" : "False") + ", 'shape': " + shape + ", }";
    // The 10 counts the signature, version and length bytes before the header, the 1 its closing
    // newline. For '<i2' and '(320,)' the header has 59 characters: 10 + 59 + 1 = 70, so 58 blanks
    // bring the total to 128. The outer % 64 turns a padding of 64 into none.
    header += std::string((64 - (10 + header.size() + 1) % 64) % 64, ' ') + "\n";
    // The length 8 is given because the literal ends in a zero byte of its own, where a plain C
    // string would stop.
    std::string file = std::string("\x93NUMPY\x01\x00", 8);
    // The header length goes in two bytes, low byte first, and counts padding and newline: 118 is
    // written as 0x76, 0x00.
    file += char(header.size() & 0xff);
    file += char(header.size() >> 8);
    return file + header + data;
}

// The elements' memory one after another, in the order of the machine running the test. bigEndian
// walks each element backwards, so on a little-endian machine the int32_t 1 becomes 00 00 00 01.
// The descr passed to npy must state the same type and order.
template <class T>
std::string bytes(const std::vector<T>& values, bool bigEndian = false) {
    std::string data;
    for (const T& value : values) {
        char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        for (size_t b = 0; b < sizeof(T); ++b) data += raw[bigEndian ? sizeof(T) - 1 - b : b];
    }
    return data;
}

// The same three shapes as kShapeRows, as text; the two must change together, since the tests
// expect equal results from both.
const char kShapes[] = "0,40,80,40,0,-40,-80,-40\n60,60,60,60,60,60,60,60\n0,30,60,90,90,60,30,0\n";
// Zero-based index of the first sample of each planted pulse. They are 58, 61, 59 and 70 apart, so
// pulses of 8 samples never overlap and the last ends at 267, inside the 320 samples.
const int kStarts[5] = {12, 70, 131, 190, 260};
// For each start, the zero-based row of kShapeRows planted there.
const int kRows[5] = {2, 0, 2, 1, 0};
const std::vector<std::vector<int16_t>> kShapeRows = {
    {0, 40, 80, 40, 0, -40, -80, -40}, {60, 60, 60, 60, 60, 60, 60, 60}, {0, 30, 60, 90, 90, 60, 30, 0}};

std::vector<int16_t> planted() {
    std::vector<int16_t> series(320);
    // A small ripple from -3 to 3. The subtraction is unsigned and wraps for remainders below 3;
    // narrowing to int16_t brings back the negative value.
    for (size_t j = 0; j < series.size(); ++j) series[j] = int16_t(j % 7 - 3);
    // Shapes are added to the ripple, not written over it: sample 14 is -3 from the ripple plus 60
    // from the third shape, 57 in all.
    for (int k = 0; k < 5; ++k)
        for (int i = 0; i < 8; ++i) series[kStarts[k] + i] += kShapeRows[kRows[k]][i];
    return series;
}

}  // namespace

// The series a run made, given back from a file, comes out as the run found it.
TEST(ProcessCommand, FindsWhatRunFindsOnTheSeriesRunMade) {
    // Options for run, the options that should make process find the same, and whether process is
    // also told the number of pulses. The task numbers may differ between the two: the last two
    // rows run task 1 and process 36 or 48.
    struct Case {
        const char* run;
        const char* process;
        bool known;
    };
    const Case cases[] = {
        {"--series-type 1 --task 2 --noise 35", "--task 2", true},
        {"--series-type 2 --task 4 --lost-data 25", "--task 4 --lost-data 25", true},
        {"--series-type 4 --task 1 --required 3,7", "--task 1 --required 3,7", false},
        {"--series-type 36 --task 1 --subset 3,5", "--task 36 --subset 3,5", true},
        {"--series-type 4 --alphabets \"1,2;3,4,5\"", "--task 48 --alphabets \"1,2;3,4,5\"", false},
    };
    Folder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        const CliResult ran = runCli(std::string("run ") + c.run);
        ASSERT_EQ(ran.exitCode, 0) << ran.err;
        // The comparison uses the second object run prints, so its output must hold at least two
        // lines.
        const json line = jsonLines(ran.out)[1];
        // The noisy samples go into the file, not the pure ones. Each case overwrites the same
        // file.
        const std::string series = folder.write("series.csv", column(line["series"]["noisy"]));
        std::string arguments = std::string("process --series ") + series + " --tmin 40 --tmax 181 " + c.process;
        if (c.known) arguments += " --pulses " + std::to_string(line["series"]["quantity"].get<int>());
        const CliResult processed = runCli(arguments);
        ASSERT_EQ(processed.exitCode, 0) << processed.err;
        EXPECT_EQ(processed.err, "");
        const std::vector<json> out = jsonLines(processed.out);
        // A file holds one series, so process prints one object.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]["found"], line["found"]);
        EXPECT_EQ(out[0]["result"], line["result"]);
        EXPECT_EQ(out[0]["chains"]["list"], line["chains"]["list"]);
    }
}

// Text with commas or blanks, NumPy arrays of any integer or float type, either byte
// order, rows or columns first: the same samples, the same chain.
TEST(ProcessCommand, EveryLayoutOfTheFilesGivesTheSameChain) {
    Folder folder;
    const std::vector<int16_t> series = planted();
    std::string text;
    // Leading blanks and \r\n line ends are part of the test: they must not change the samples.
    for (int16_t sample : series) text += "  " + std::to_string(sample) + "\r\n";
    std::vector<double> floats(series.begin(), series.end());
    std::vector<int32_t> wide(series.begin(), series.end());
    std::vector<int8_t> fortran;  // the shapes column by column
    for (int i = 0; i < 8; ++i)
        for (const auto& row : kShapeRows) fortran.push_back(int8_t(row[i]));
    // The same 320 samples four times: text with a comment and an empty line, little-endian 16-bit
    // integers, doubles, and big-endian 32-bit integers.
    const std::string seriesFiles[] = {
        folder.write("a.csv", "# a comment\n\n" + text),
        folder.write("b.npy", npy("<i2", "(320,)", bytes(series))),
        folder.write("c.npy", npy("<f8", "(320,)", bytes(floats))),
        folder.write("d.npy", npy(">i4", "(320,)", bytes(wide, true))),
    };
    // Commas, blanks, and a column-first array whose data begins 0, 60, 0, 40, 60, 30.
    const std::string etalonFiles[] = {
        folder.write("shapes.csv", kShapes),
        folder.write("shapes.txt", "0 40 80 40 0 -40 -80 -40\n60 60 60 60 60 60 60 60\n0 30 60 90 90 60 30 0\n"),
        folder.write("shapes.npy", npy("|i1", "(3, 8)", bytes(fortran), true)),
    };
    std::string expected;
    for (const std::string& seriesFile : seriesFiles) {
        for (const std::string& etalonFile : etalonFiles) {
            SCOPED_TRACE(seriesFile + " " + etalonFile);
            const CliResult r =
                runCli("process --series " + seriesFile + " --etalons " + etalonFile + " --task 1 --tmin 40 --tmax 90");
            ASSERT_EQ(r.exitCode, 0) << r.err;
            // The first of the 12 pairs sets the reference; the others must match its output byte
            // for byte.
            if (expected.empty()) expected = r.out;
            EXPECT_EQ(r.out, expected);
        }
    }
    const json found = jsonLines(expected)[0]["found"];
    // Agreement alone could hide a shared mistake, so the chain is also held against what was
    // planted. Etalons are numbered from 1: rows 2, 0, 2, 1, 0 come out as 3, 1, 3, 2, 1.
    EXPECT_EQ(found["positions"], json(std::vector<int>(kStarts, kStarts + 5)));
    EXPECT_EQ(found["etalons"], json({3, 1, 3, 2, 1}));
}

// One line on standard error naming the file, where in it and what is wrong; status 2,
// nothing on standard output.
TEST(ProcessCommand, BadFilesAreRefusedNamingTheFileAndWhere) {
    Folder folder;
    std::string long_series;
    // One sample more than the limit of 32767, so the refusal falls on the very last line.
    for (int k = 0; k < 32768; ++k) long_series += "1\n";
    const std::vector<double> withNan = {1, 2, NAN, 4};
    // An empty etalons leaves the option out. The files are written while this table is built,
    // before the first command runs.
    const struct {
        std::string series;
        std::string etalons;
        std::string says;  // after "<file>: "
    } cases[] = {
        {folder.write("empty.csv", ""), "", "no samples"},
        {folder.write("blank.csv", "\n  \n# only a comment\n"), "", "no samples"},
        {folder.write("text.csv", "1\n2\nabc\n"), "", "line 3: 'abc' is not a number"},
        {folder.write("fraction.csv", "1\n2.5\n"), "", "line 2: '2.5' is not a whole number"},
        {folder.write("wide.csv", "1\n-40000\n"), "", "line 2: '-40000' is past the 16-bit range -32768..32767"},
        {folder.write("nan.csv", "1\nNaN\n"), "", "line 2: 'NaN' is not a number"},
        {folder.write("pair.csv", "1\n2,3\n"), "", "line 2: 2 values; a series is one value a line"},
        {folder.write("empty-value.csv", "1\n,\n"), "", "line 2: 2 values; a series is one value a line"},
        {folder.write("long.csv", long_series), "",
         "line 32768: more than 32767 samples; a series holds at most 32767"},
        {folder.write("nan.npy", npy("<f8", "(4,)", bytes(withNan))), "", "index 2: 'nan' is not a number"},
        {folder.write("square.npy", npy("<i2", "(2, 2)", bytes(std::vector<int16_t>{1, 2, 3, 4}))), "",
         "a series is a one-dimensional array; this one has shape (2, 2)"},
        {folder.write("cut.npy", npy("<i2", "(10,)", bytes(std::vector<int16_t>{1, 2, 3}))), "",
         "not a NumPy array file: fewer elements than its shape (10,) holds"},
        {folder.write("text.npy", "1\n2\n"), "", "not a NumPy array file: no NumPy signature"},
        {folder.write("strings.npy", npy("<U3", "(2,)", std::string(24, 'a'))), "",
         "not a NumPy array file: elements of type '<U3'; integers or float32/float64 are read"},
        {folder.write("short.csv", "1\n2\n3\n"), "", "3 samples, fewer than an etalon's 20"},
        {folder.write("ok.csv", "0\n"), folder.write("ragged.csv", "1,2,3\n4,5\n"),
         "line 2: 2 values, the etalons above have 3"},
        {folder.write("ok.csv", "0\n"),
         folder.write("flat.npy", npy("<i2", "(3,)", bytes(std::vector<int16_t>{1, 2, 3}))),
         "etalons are a two-dimensional array, one etalon a row; this one has shape (3,)"},
        {(folder.dir / "missing.csv").string(), "", "cannot be read"},
        {folder.dir.string(), "", "not a regular file"},
        {"/dev/zero", "", "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.series + " " + c.etalons);
        const CliResult r =
            runCli("process --series " + c.series + (c.etalons.empty() ? "" : " --etalons " + c.etalons) +
                   " --task 1 --tmin 40 --tmax 181");
        // Rows with an etalon file expect that file to be named. Their series has a single sample,
        // fewer than an etalon's 3, so they also require the etalon file's own error to be
        // reported ahead of the length check.
        const std::string file = c.etalons.empty() || c.says.rfind("3 samples", 0) == 0 ? c.series : c.etalons;
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        // Comparing the whole text also rules out a second line.
        EXPECT_EQ(r.err, "brimolax-cli process: " + file + ": " + c.says + "\n");
    }
}

// The series itself is readable here, so each refusal must name an option instead of a file. No
// row passes --etalons, and the messages then speak of etalons 1..20.
TEST(ProcessCommand, ValuesTheEngineCannotTakeAreRefusedNamingTheOption) {
    Folder folder;
    std::string zeros;
    // The --pulses row expects a message naming 1200 samples and 6..30 pulses, so this count and
    // that text change together.
    for (int k = 0; k < 1200; ++k) zeros += "0\n";
    const std::string quiet = folder.write("quiet.csv", zeros);
    const struct {
        std::string arguments;
        std::string says;
    } cases[] = {
        {"--task 1 --tmin 40", "--tmax N is required"},
        {"--tmin 40 --tmax 181", "--task T is required"},
        {"--task 1 --tmin 50 --tmax 40", "--tmax: 40 is below tmin 50"},
        {"--task 1 --tmin 40 --tmax 181 --pulses 40",
         "--pulses: 40 is outside 6..30, the numbers of pulses 1200 "
         "samples hold"},
        {"--task 1 --tmin 40 --tmax 181 --alphabets 1,2", "--alphabets: only alphabet recognition (task 48) uses them"},
        {"--task 48 --tmin 40 --tmax 181", "--alphabets: none given; alphabet recognition (task 48) needs them"},
        {"--task 36 --tmin 40 --tmax 181 --subset \"1;2\"", "--subset: one subset, etalon numbers separated by commas"},
        {"--task 40 --tmin 40 --tmax 181 --subsets \"1,2;21\"",
         "--subsets: tuple 2: etalon 21 is not one of the "
         "etalons 1..20"},
        {"--task 2 --tmin 40 --tmax 181 --required 3,25", "--required: etalon 25 is not one of the etalons 1..20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliResult r = runCli("process --series " + quiet + " " + c.arguments);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "brimolax-cli process: " + c.says + "\n");
    }
    // An option's own range is the parser's, worded as for every command.
    const CliResult task = runCli("process --series " + quiet + " --task 3 --tmin 40 --tmax 181");
    EXPECT_EQ(task.exitCode, 2);
    // This message starts with the program's name alone, while those of the table above also carry
    // the command's name.
    EXPECT_EQ(task.err, "brimolax-cli: --task: 3 is not one of 1, 2, 4, 64, 48, 36, 40\n");
    const CliResult missing = runCli("process --task 1 --tmin 40 --tmax 181");
    EXPECT_EQ(missing.err, "brimolax-cli process: --series FILE is required\n");
}

// Looks for fragments, not the whole text, so the help may be reworded around them as long as each
// limit and option stays spelled this way.
TEST(ProcessCommand, HelpStatesTheEnginesLimits) {
    const CliResult help = runCli("process --help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* limit : {"1..32767 samples", "1..32767 etalons", "16 bits (-32768..32767)", "n <= tmax",
                              "32-bit sums", "--series FILE", "--etalons FILE", "--pulses N", "Exit status:"})
        EXPECT_NE(help.out.find(limit), std::string::npos) << limit;
    // The general help must mention the command too.
    EXPECT_NE(runCli("--help").out.find("process"), std::string::npos);
}
