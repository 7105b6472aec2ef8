// brimolax-cli's commands run in this process, first with their n-th allocation failing
// (tests/allocation_failure_loop.h), then with the n-th of the memory they take outside
// the allocation hook failing (std::bad_alloc, failing_new.h): etalons; run over several
// tasks and series types, tuples and an unknown number of pulses among them, and with
// --image; simulate on one and two threads, with --csv, --image and --shard/--partial;
// merge (those that print no JSON and draw nothing for the second). Each failure ends the command with status 3 and one
// line on standard error saying that memory ran out, leaves no output file, whole or partial, and leaves the process as
// it found it: no record, no open file, no signal handler, no stream changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "allocation_failure_loop.h"
#include "failing_new.h"
#include "in_process_cli.h"

namespace {

namespace fs = std::filesystem;

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("brimolax-cli-sweep-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
    std::set<std::string> entries() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
        return names;
    }
    void removeAllBut(const std::set<std::string>& kept) const {
        for (const std::string& name : entries())
            if (!kept.count(name)) fs::remove(dir / name);
    }
};

// The words of a command line; "@/" stands for the scratch folder.
std::vector<std::string> words(const std::string& text, const Scratch& scratch) {
    std::istringstream in(text);
    std::vector<std::string> list;
    for (std::string word; in >> word;)
        list.push_back(word.rfind("@/", 0) == 0 ? (scratch.dir / word.substr(2)).string() : word);
    return list;
}

// The lines of standard error that are not progress lines ("simulate: 3 / 8 series, ...").
std::vector<std::string> reportLines(const std::string& err) {
    std::istringstream in(err);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.find(" series, elapsed ") == std::string::npos) lines.push_back(line);
    return lines;
}

// How a failure is injected and the calls it counts.
struct Injection {
    void (*arm)(long n);
    bool (*pending)();
    long (*count)();
    // Some code takes less memory when more is refused (a sort without its buffer) and
    // ends as if nothing failed: for such failures the right output is right too.
    bool mayBeAbsorbed;
};

const Injection kRecords{failNthAllocation, injectedFailurePending, madeAllocationCount, false};
const Injection kStdAllocations{failNthNewOnThisThread, newFailurePending, newCallsOnThisThread, true};

// Runs the command once as it should go, then with each failure in turn.
void sweep(const std::string& arguments, const Injection& injection) {
    Scratch scratch;
    // merge takes the two slices of a small simulation.
    if (arguments.rfind("merge", 0) == 0)
        for (const char* slice : {"1", "2"}) {
            const CliResult made = runInProcess(words(std::string("simulate --task 1 --length 300 --from 2 --to 3 "
                                                                  "--noise-steps 2 --repeats 2 --shard ") +
                                                          slice + "/2 --partial @/part-" + slice,
                                                      scratch));
            ASSERT_EQ(made.exitCode, 0) << made.err;
        }
    const CommandLine line(words(arguments, scratch));
    const std::set<std::string> inputs = scratch.entries();
    long total = 0;
    CliResult good;
    {
        CapturedStreams streams;
        const long before = injection.count();
        const int status = runCommandLine(line.argc(), line.argv());
        total = injection.count() - before;
        good = streams.finish(status);
    }
    ASSERT_EQ(good.exitCode, 0) << good.err;
    const std::set<std::string> written = scratch.entries();
    scratch.removeAllBut(inputs);
    SCOPED_TRACE(line.text() + ": " + std::to_string(total) + " allocations");

    forEachCommandAllocationFailure(total, [&](long n) {
        const ProcessState before = ProcessState::now();
        CapturedStreams streams;
        injection.arm(n);
        const int status = runCommandLine(line.argc(), line.argv());
        const bool fired = !injection.pending();
        injection.arm(0);
        const CliResult r = streams.finish(status);
        const bool absorbed = fired && injection.mayBeAbsorbed && r.exitCode == 0;
        if (fired && !absorbed) {
            EXPECT_EQ(r.exitCode, 3) << "allocation " << n << ": " << r.err;
            const std::vector<std::string> report = reportLines(r.err);
            EXPECT_EQ(report.size(), 1u) << "allocation " << n << ": " << r.err;
            if (!report.empty()) {
                EXPECT_EQ(report[0].rfind("brimolax-cli", 0), 0u) << "allocation " << n << ": " << report[0];
                EXPECT_NE(report[0].find("out of memory"), std::string::npos)
                    << "allocation " << n << ": " << report[0];
            }
            EXPECT_EQ(scratch.entries(), inputs) << "allocation " << n << ": an output file was left";
        } else {
            EXPECT_EQ(r.exitCode, 0) << "allocation " << n << ": " << r.err;
            EXPECT_EQ(r.out, good.out) << "allocation " << n;
            EXPECT_EQ(scratch.entries(), written) << "allocation " << n;
        }
        scratch.removeAllBut(inputs);
        EXPECT_EQ(ProcessState::now(), before) << "allocation " << n;
        return fired;
    });
}

// 8 small series: 2 and 3 pulses, two noise levels, 2 repeats.
#define SMALL "--length 300 --from 2 --to 3 --noise-steps 2 --noise-incr 60 --repeats 2"

// The commands that print JSON: nlohmann::json is not built to survive a std::bad_alloc
// (its destructor allocates, and a value whose allocation failed is left half made), so
// there the program's terminate handler reports it (cli/main.cpp): swept for the records.
const char* const kJsonCommands[] = {
    "etalons",
    "run --length 300 --repeat 2",
    "run --task 1 --series-type 2 --length 300",
    "run --task 4 --series-type 8 --lost-data 20 --length 300",
    "run --task 64 --series-type 4 --length 300",
    "run --task 1 --series-type 36 --subset 3,5 --length 400",
    "run --task 2 --series-type 40 --subsets 3,5;7,8,9 --length 400",
};
const char* const kTableCommands[] = {
    "simulate --task 1 " SMALL " --threads 1",
    "simulate --task 2 --series-type 4 " SMALL " --threads 2 --csv @/table.csv",
    "simulate --task 2 --series-type 40 --subsets 3,5;7,8,9 " SMALL " --threads 2",
    "simulate --task 1 " SMALL " --threads 2 --shard 1/2 --partial @/part",
    "merge @/part-2 @/part-1 --csv @/table.csv",
};
// The picture is drawn through Qt, which is not built to unwind a std::bad_alloc either.
const char* const kWithPictures[] = {
    "run --length 300 --image @/window.png --size 900x560",
    "simulate --task 1 " SMALL " --threads 1 --image @/graphs.png --size 900x560",
};

class CliRecordSweep : public testing::TestWithParam<const char*> {};
TEST_P(CliRecordSweep, EveryFailedRecordEndsWithStatus3AndLeavesNothing) {
    sweep(GetParam(), kRecords);
}
INSTANTIATE_TEST_SUITE_P(Json, CliRecordSweep, testing::ValuesIn(kJsonCommands));
INSTANTIATE_TEST_SUITE_P(Tables, CliRecordSweep, testing::ValuesIn(kTableCommands));
INSTANTIATE_TEST_SUITE_P(WithPictures, CliRecordSweep, testing::ValuesIn(kWithPictures));

// The simulation itself runs on the headless host's background thread, where a failed
// allocation ends the process at once (cli/main.cpp): what is swept here is every
// allocation of the command's own thread.
class CliStdAllocationSweep : public testing::TestWithParam<const char*> {};
TEST_P(CliStdAllocationSweep, EveryBadAllocEndsWithStatus3AndLeavesNothing) {
    sweep(GetParam(), kStdAllocations);
}
INSTANTIATE_TEST_SUITE_P(Tables, CliStdAllocationSweep, testing::ValuesIn(kTableCommands));

}  // namespace
