// brimolax-cli as a scripting user meets it: streamed output, early and honest errors,
// statuses a script can act on, files written the careful way.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli_runner.h"
#include "json_lines.h"

namespace fs = std::filesystem;

namespace {

// The CLI started with its standard output on a pipe the test reads line by line.
class RunningCli {
public:
    // If the pipe can't be made, pid_ stays -1 and out_ null, and readLine gives an empty line.
    // The child drops both pipe ends once its standard output is a copy of the write end. The
    // parent closes its own write end too; otherwise reading would never meet the end of file
    // after the child is gone.
    explicit RunningCli(const std::vector<std::string>& arguments) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            // The argument strings are borrowed, not copied, which is enough because execv
            // replaces the process while they still exist.
            std::vector<char*> argv{const_cast<char*>(BRIMOLAX_CLI)};
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            // execv finds the end of the list by this null. It returns only on failure, and _exit
            // then ends the child without running the test program's exit handlers or writing out
            // its copied buffers.
            argv.push_back(nullptr);
            ::execv(BRIMOLAX_CLI, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = ::fdopen(fds[0], "r");
    }
    // The child is killed first because waiting alone could last for minutes, or for ever if it is
    // blocked on a full pipe; waitpid then collects it so that no zombie stays behind.
    ~RunningCli() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_) std::fclose(out_);
    }
    // Blocks until a newline or the end of the output, and drops the newline. At the end it
    // returns what it has, perhaps nothing, and json::parse then throws and fails the test.
    std::string readLine() {
        std::string line;
        // c is an int so that EOF stays apart from the byte 0xFF.
        for (int c; out_ && (c = std::fgetc(out_)) != EOF && c != '\n';) line += char(c);
        return line;
    }
    bool stillRunning() const { return ::waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    // Above 0 only once the fork has succeeded. The destructor checks this because kill with -1
    // would signal every process the user may signal.
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
};

// A million runs would take minutes and, kept in memory, gigabytes: the first runs must
// come out while the rest is still being made.
TEST(CliUnixTool, RunStreamsEachLineAsSoonAsItsRunIsDone) {
    RunningCli cli({"run", "--length", "20", "--repeat", "1000000"});
    const json start = json::parse(cli.readLine());
    EXPECT_EQ(start["run"], 0);
    const json first = json::parse(cli.readLine());
    EXPECT_EQ(first["run"], 1);
    EXPECT_EQ(json::parse(cli.readLine())["run"], 2);
    // A million lines do not fit in a pipe that nobody reads on from, so the child cannot have
    // finished, however fast the machine is.
    EXPECT_TRUE(cli.stillRunning());
}

// Progress is the asked-for extra, for both commands that make series: a batch log
// holds only the program's lines.
TEST(CliUnixTool, ProgressIsShownWhenAsked) {
    // The second total is one pulse count x two noise levels x two repeats = 4 series.
    for (const auto& [command, says] :
         {std::pair{"run --repeat 2", "run: 2 / 2 series"},
          std::pair{"simulate --task 1 --length 300 --from 2 --to 2 --noise-steps 2 --repeats 2",
                    "simulate: 4 / 4 series"}}) {
        SCOPED_TRACE(command);
        const CliResult quiet = runCli(command);
        ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
        EXPECT_EQ(quiet.err, "") << "standard error is no terminal here";
        const CliResult shown = runCli(std::string(command) + " --progress");
        ASSERT_EQ(shown.exitCode, 0) << shown.err;
        EXPECT_NE(shown.err.find(says), std::string::npos) << shown.err;
        EXPECT_EQ(shown.out, quiet.out);
    }
}

// Length 20 holds one pulse; 2 asked is clamped to 1 and that series is processed.
TEST(CliUnixTool, RunClampsToTheLeastNumberRaisedToOne) {
    const CliResult result = runCli("run --task 1 --length 20 --pulses 2");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::vector<json> lines = jsonLines(result.out);
    // The opening line comes first, so the series is lines[1]. An integer result and no messages
    // show that it was processed and not refused.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["series"]["length"], 20);
    EXPECT_EQ(lines[1]["series"]["quantity"], 1);
    EXPECT_TRUE(lines[1]["result"].is_number_integer());
    EXPECT_TRUE(lines[1]["messages"].empty()) << lines[1]["messages"];
}

// No series of this task can be processed without the subsets: both commands refuse
// before any work, with the window's message, status 2 and nothing on standard output.
TEST(CliUnixTool, TupleTaskWithoutItsSubsetsIsRefusedUpFrontByBothCommands) {
    const char settings[] = "--series-type 36 --task 2 --subset 1,2,3";
    for (const std::string& command :
         {std::string("run ") + settings,
          std::string("simulate ") + settings + " --from 6 --to 6 --repeats 1 --noise-steps 1"}) {
        SCOPED_TRACE(command);
        const CliResult result = runCli(command);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("Error: selected Subset is absence!"), std::string::npos) << result.err;
        // --subset is already given, so the hint has to name the other option, --subsets;
        // searching for the shorter name would match both.
        EXPECT_NE(result.err.find("--subsets"), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
}

// Every error is one line that says what is wrong; nothing on standard output, status 2.
TEST(CliUnixTool, ErrorsAreOneLineAndSayWhatIsWrong) {
    // The shell runs each printf, so a real newline, tab or control byte reaches the program, and
    // the message must show it escaped to stay on one line. 4294967296 is 2 to the power 32, which
    // would wrap to 0 in 32 bits, yet it must be reported as typed. 12000 is 10000 + 2 x 1000, the
    // level of the third step. The --threads text stops after "1..", leaving the upper limit open.
    const struct {
        const char* arguments;
        const char* says;
    } cases[] = {
        {"run --alphabets \"$(printf '1\\n2')\"", "--alphabets: '1\\n2' is not an etalon number"},
        {"run --subsets \"$(printf '1,2;3\\n4')\"", "--subsets: '3\\n4' is not an etalon number"},
        {"run --subset \"$(printf '1\\t2')\"", "--subset: '1\\t2' is not an etalon number"},
        {"run --series-type 4294967296", "--series-type: 4294967296 is not one of 1, 2, 4, 8, 36, 40"},
        {"run --length 40000", "--length: 40000 is out of range 1..32767"},
        {"run --repeat 0x10", "--repeat: '0x10' is not a whole number"},
        {"run --noise \"$(printf '5\\001')\"", "--noise: '5\\x01' is not a whole number"},
        {"simulate --from 6.5 --to 8", "--from: '6.5' is not a whole number"},
        {"run --bogus 1", "unknown option --bogus"},
        {"simulate --bogus=1", "unknown option --bogus"},
        {"run 7", "unexpected argument '7'"},
        {"bogus", "unknown command bogus"},
        {"run --task 1 --alphabets 2", "Detection narrowed the required list to the current etalon 1"},
        {"run --required 1,3 --alphabets 2", "etalon 2 is not required (required: 1,3)"},
        {"run --length 19", "--length: series length 19 is shorter than the etalon length 20"},
        {"run --tmin 200", "--tmin: largest interval 181 is below the least interval 200"},
        {"run --noise 10923", "--noise: 10923 is out of range 0..10922"},
        {"simulate --noise-initial 20000 --noise-steps 1",
         "--noise-initial: initial noise level 20000 is out of range"},
        {"simulate --noise-initial 10000 --noise-incr 1000 --noise-steps 3", "--noise-incr: highest noise level 12000"},
        {"simulate --threads 1024", "--threads: 1024 is out of range 1.."},
        {"simulate --image g.png --size \"$(printf '12\\nx3')\"", "--size: '12\\nx3' is not WIDTHxHEIGHT"},
        {"run --image \"$(printf 'a\\nb.txt')\"", "--image: a\\nb.txt: the name must end in .png"},
        {"simulate --shard \"$(printf '1\\n/2')\" --partial p", "--shard: '1\\n/2' is not I/N"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CliResult result = runCli(c.arguments);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
}

TEST(CliUnixTool, HelpNamesValuesAndListsTheExitStatuses) {
    for (const char* command : {"--help", "run --help", "simulate --help"}) {
        SCOPED_TRACE(command);
        const CliResult help = runCli(command);
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_NE(help.out.find("Exit status:"), std::string::npos);
        EXPECT_NE(help.out.find("  2  "), std::string::npos);
        EXPECT_NE(help.out.find("  3  the machine failed"), std::string::npos);
        // INT and TEXT would be bare types in place of value names such as N, LIST and FILE. The
        // search covers the whole help, so a capitalised word containing either, such as PRINT,
        // fails too.
        EXPECT_EQ(help.out.find("INT"), std::string::npos) << help.out;
        EXPECT_EQ(help.out.find("TEXT"), std::string::npos) << help.out;
    }
    const CliResult run = runCli("run --help");
    EXPECT_NE(run.out.find("--length N"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--required LIST"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1, 2, 4, 8, 36 or 40"), std::string::npos) << run.out;
    EXPECT_NE(runCli("simulate --help").out.find("--csv FILE"), std::string::npos);
}

// Without --from and --to the pulse range the dialog proposes for the length is used.
TEST(CliUnixTool, SimulateTakesTheProposedPulseRange) {
    const CliResult result = runCli("simulate --length 200 --noise-steps 1 --repeats 1");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // (200 + 19) / 181 = 1 to (200 - 20 + 40) / 40 = 5.
    EXPECT_EQ(result.out.substr(result.out.find('\n') + 1, 4), "1,0,");
    // One noise level leaves one row per pulse count, so a row for 5 and none for 6 fix the upper
    // end. The leading newline keeps 15 from passing as 5.
    EXPECT_NE(result.out.find("\n5,0,"), std::string::npos);
    EXPECT_EQ(result.out.find("\n6,0,"), std::string::npos);
}

// --csv through a symlink writes the file it points to, keeping its mode.
TEST(CliUnixTool, CsvIsWrittenThroughASymlinkWithItsModeKept) {
    const fs::path dir = fs::temp_directory_path() / ("brimolax-csv-link-" + std::to_string(::getpid()));
    // Clears what a stopped run with the same process number may have left; create_symlink fails
    // on a name that is already there.
    fs::remove_all(dir);
    fs::create_directories(dir);
    { std::ofstream(dir / "table.csv") << "old"; }
    ::chmod((dir / "table.csv").c_str(), 0644);
    fs::create_symlink("table.csv", dir / "link.csv");
    const char brief[] = "--task 1 --from 6 --to 6 --noise-steps 1 --repeats 1";
    const CliResult result = runCli(std::string("simulate ") + brief + " --csv " + (dir / "link.csv").string());
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Renaming a temporary file onto the link's own name would replace the link with a plain file,
    // so the target has to be found first.
    EXPECT_TRUE(fs::is_symlink(dir / "link.csv"));
    EXPECT_EQ(readFile((dir / "table.csv").string()), runCli(std::string("simulate ") + brief).out);
    struct stat status = {};
    ::stat((dir / "table.csv").c_str(), &status);
    // The mask drops the file type and keeps the permission bits. A temporary file made with 0600
    // and renamed over the table would show here as a changed mode.
    EXPECT_EQ(status.st_mode & 07777, 0644u);
    fs::remove_all(dir);
}

}  // namespace
