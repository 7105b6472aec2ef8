// brimolax_soak: random sessions of the window on the headless backend for as long as
// asked (tools/soak). Sessions of kSessionLength events, seeds S, S + 1, ...; each runs
// in a child process, so that a crash is caught like a broken invariant. A failing seed
// is replayed with events dropped while it still fails, and printed with its shortest
// event list and the line of its regression test.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "session/headless_session.h"

namespace {

constexpr long kSessionLength = 2000;

enum ExitStatus { kPassed = 0, kFailed = 3 };

// Runs the session in a child: none when it passed, else what broke (the invariant, or
// how the child died).
std::optional<std::string> sessionFault(uint64_t seed, const std::vector<int>& events, bool quiet) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        std::perror("brimolax_soak: pipe");
        std::exit(2);
    }
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("brimolax_soak: fork");
        std::exit(2);
    }
    if (child == 0) {
        close(pipeEnds[0]);
        if (quiet) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
        }
        const std::optional<SessionFailure> failure = runHeadlessSession(seed, events);
        if (failure) {
            const std::string what = failure->what;
            if (write(pipeEnds[1], what.data(), what.size()) < 0) _exit(2);
        }
        _exit(failure ? kFailed : kPassed);
    }
    close(pipeEnds[1]);
    std::string what;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) what.append(buffer, std::size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kPassed) return std::nullopt;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kFailed) return what;
    if (WIFSIGNALED(status)) return "crash: signal " + std::to_string(WTERMSIG(status));
    return "crash: exit status " + std::to_string(WEXITSTATUS(status)) + " (a sanitizer's report)";
}

void usage() {
    std::fprintf(stderr,
                 "usage: brimolax_soak [--events N] [--seed S]\n"
                 "  --events N  events to run in all, in sessions of %ld (default 100000)\n"
                 "  --seed S    seed of the first session (default: from the clock)\n",
                 kSessionLength);
}

bool readNumber(const char* text, unsigned long long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 10);
    return *text >= '0' && *text <= '9' && end && *end == '\0' && errno == 0;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long long events = 100000;
    unsigned long long firstSeed = static_cast<unsigned long long>(std::time(nullptr));
    for (int k = 1; k < argc; ++k) {
        const bool hasValue = k + 1 < argc;
        if (std::strcmp(argv[k], "--events") == 0 && hasValue && readNumber(argv[k + 1], events) && events > 0) {
            ++k;
        } else if (std::strcmp(argv[k], "--seed") == 0 && hasValue && readNumber(argv[k + 1], firstSeed)) {
            ++k;
        } else {
            usage();
            return 2;
        }
    }
    const auto started = std::chrono::steady_clock::now();
    unsigned long long done = 0, sessions = 0, faults = 0;
    uint64_t seed = firstSeed;
    while (done < events) {
        const int length = int(std::min<unsigned long long>(kSessionLength, events - done));
        const std::vector<int> all = firstEvents(length);
        if (const std::optional<std::string> fault = sessionFault(seed, all, false)) {
            ++faults;
            std::printf("FAULT seed %llu: %s\n", static_cast<unsigned long long>(seed), fault->c_str());
            const std::vector<int> shortest = shrinkEvents(
                all, [&](const std::vector<int>& some) { return sessionFault(seed, some, true) == fault; });
            std::printf("%zu of %d events still fail so:\n%s", shortest.size(), length,
                        describeEvents(seed, shortest).c_str());
            std::printf("regression test: %s\n", regressionLine(seed, shortest).c_str());
        }
        done += static_cast<unsigned long long>(length);
        ++sessions;
        ++seed;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%llu events, %llu sessions (seeds %llu..%llu), %.0f s, %llu faults\n", done, sessions, firstSeed,
                    static_cast<unsigned long long>(seed - 1), seconds, faults);
        std::fflush(stdout);
    }
    return faults == 0 ? 0 : 1;
}
