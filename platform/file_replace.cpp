#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <mutex>

#include "platform/printable_text.h"

namespace {

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kCleanupSignals / sizeof kCleanupSignals[0];

// The temporary files of the replacement under way, for the signal handler. One
// replacement at a time (gReplaceMutex), so one set of paths is enough.
char gTemporaryPaths[kMostFilesReplacedTogether][4200];
volatile std::sig_atomic_t gTemporariesArmed = 0;
std::mutex gReplaceMutex;

extern "C" void removeTemporaryAndEnd(int signal) {
    for (int k = 0; k < gTemporariesArmed; ++k) ::unlink(gTemporaryPaths[k]);
    // SA_RESETHAND put the default action back: the signal raised again is delivered as
    // soon as this handler returns and ends the process as it would have.
    ::raise(signal);
}

std::string reason(const std::string& path, int error) {
    return printableText(path) + ": " + std::strerror(error);
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

struct Target {
    std::string path;  // the file that is written: symlinks followed
    bool exists = false;
    struct stat status = {};
};

// Follows symlinks, as the kernel does, to the file whose contents are replaced; a
// dangling link names the file to create. Returns 0 or the errno of the failure.
int resolveTarget(const std::string& path, Target& target) {
    if (path.empty()) return ENOENT;
    if (path.back() == '/') return EISDIR;
    target.path = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (::lstat(target.path.c_str(), &target.status) != 0) {
            if (errno != ENOENT) return errno;
            target.exists = false;
            return 0;
        }
        if (!S_ISLNK(target.status.st_mode)) {
            target.exists = true;
            if (S_ISDIR(target.status.st_mode)) return EISDIR;
            return S_ISREG(target.status.st_mode) ? 0 : EINVAL;
        }
        std::string link(4096, '\0');
        const ssize_t size = ::readlink(target.path.c_str(), link.data(), link.size());
        if (size < 0) return errno;
        if (static_cast<std::size_t>(size) >= link.size()) return ENAMETOOLONG;
        link.resize(static_cast<std::size_t>(size));
        target.path = link.front() == '/' ? link : folderOf(target.path) + "/" + link;
    }
    return ELOOP;
}

std::string targetProblem(const std::string& path, int error) {
    if (error == EINVAL) return printableText(path) + ": not a regular file";
    return reason(path, error);
}

// A fresh name beside the target; O_EXCL makes a taken name fail instead of clobbering.
int createTemporary(const std::string& target, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned long long seed =
            static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
        seed ^= (static_cast<unsigned long long>(::getpid()) << 20) ^ (counter++ * 0x9E3779B97F4A7C15ull);
        temporary = target + ".";
        for (int k = 0; k < 6; ++k, seed /= 36) temporary += digits[seed % 36];
        // 0666 less the umask, the mode any new file of this process gets.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// While a temporary file exists, the three signals remove it first; dispositions that
// are not the default (ignored, or someone's own handler) are left alone.
class SignalCleanup {
public:
    SignalCleanup() {
        for (int k = 0; k < kSignalCount; ++k) {
            struct sigaction current = {};
            ::sigaction(kCleanupSignals[k], nullptr, &current);
            installed_[k] = current.sa_handler == SIG_DFL && (current.sa_flags & SA_SIGINFO) == 0;
            if (!installed_[k]) continue;
            struct sigaction cleanup = {};
            cleanup.sa_handler = removeTemporaryAndEnd;
            cleanup.sa_flags = SA_RESETHAND;
            sigemptyset(&cleanup.sa_mask);
            ::sigaction(kCleanupSignals[k], &cleanup, &previous_[k]);
        }
    }
    ~SignalCleanup() {
        for (int k = 0; k < kSignalCount; ++k) {
            if (installed_[k]) ::sigaction(kCleanupSignals[k], &previous_[k], nullptr);
        }
    }

    // Runs `step` with the three signals held back, so that the handler sees the
    // temporary file either not yet armed or armed with a name it may remove.
    template <class Step>
    static void held(Step step) {
        sigset_t block;
        sigset_t previous;
        sigemptyset(&block);
        for (const int signal : kCleanupSignals) sigaddset(&block, signal);
        ::pthread_sigmask(SIG_BLOCK, &block, &previous);
        step();
        ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }

private:
    bool installed_[kSignalCount] = {};
    struct sigaction previous_[kSignalCount] = {};
};

void arm(const std::string& temporary) {
    std::memcpy(gTemporaryPaths[gTemporariesArmed], temporary.c_str(), temporary.size() + 1);
    gTemporariesArmed = gTemporariesArmed + 1;
}

// The rename itself reaches the disk only with its folder.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool FileOutput::write(std::string_view bytes) {
    while (error_ == 0 && !bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error_ = written < 0 ? errno : EIO;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return error_ == 0;
}

bool sameFile(const std::string& a, const std::string& b) {
    struct stat first = {};
    struct stat second = {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // A file still to be made: the same name in the same folder.
    Target one;
    Target other;
    if (resolveTarget(a, one) != 0 || resolveTarget(b, other) != 0) return false;
    auto lastPart = [](const std::string& path) { return path.substr(path.rfind('/') + 1); };
    if (lastPart(one.path) != lastPart(other.path)) return false;
    if (::stat(folderOf(one.path).c_str(), &first) != 0 || ::stat(folderOf(other.path).c_str(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string checkOutputFile(const std::string& path) {
    Target target;
    if (const int error = resolveTarget(path, target); error != 0) return targetProblem(path, error);
    const std::string folder = folderOf(target.path);
    struct stat status = {};
    if (::stat(folder.c_str(), &status) != 0) return reason(path, errno);
    if (!S_ISDIR(status.st_mode)) return reason(path, ENOTDIR);
    // Creating a file is the one sure test (permissions, a read-only file system, ACLs).
    std::string probe;
    const int fd = createTemporary(target.path, probe);
    if (fd < 0) return reason(path, errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

namespace {

// One file of a replacement: where it goes and the temporary file it is written to.
struct Staged {
    Target target;
    std::string temporary;
    int fd = -1;
};

// Closes and removes every temporary file that exists, with the signals held back.
void discard(std::vector<Staged>& staged) {
    for (Staged& file : staged)
        if (file.fd >= 0) ::close(file.fd);
    SignalCleanup::held([&] {
        for (const Staged& file : staged)
            if (!file.temporary.empty()) ::unlink(file.temporary.c_str());
        gTemporariesArmed = 0;
    });
}

// Creates the temporary files, lets `fill` write file k, flushes them all and renames
// them into place only when every one is complete.
std::string replaceAll(const std::vector<std::string>& paths, const std::function<bool(size_t, FileOutput&)>& fill) {
    const std::lock_guard<std::mutex> lock(gReplaceMutex);
    if (paths.size() > kMostFilesReplacedTogether) return reason(paths.back(), EMFILE);
    std::vector<Staged> staged(paths.size());
    for (size_t k = 0; k < paths.size(); ++k) {
        if (const int error = resolveTarget(paths[k], staged[k].target); error != 0)
            return targetProblem(paths[k], error);
        if (staged[k].target.path.size() + 16 > sizeof gTemporaryPaths[0]) return reason(paths[k], ENAMETOOLONG);
        for (size_t e = 0; e < k; ++e)
            if (staged[e].target.path == staged[k].target.path) return printableText(paths[k]) + ": named twice";
    }

    SignalCleanup cleanup;
    size_t failed = 0;
    int error = 0;
    for (size_t k = 0; k < staged.size() && error == 0; ++k) {
        Staged& file = staged[k];
        SignalCleanup::held([&] {
            file.fd = createTemporary(file.target.path, file.temporary);
            if (file.fd < 0) {
                error = errno;
                file.temporary.clear();
            } else {
                arm(file.temporary);
            }
        });
        if (error == 0 && file.target.exists && ::fchmod(file.fd, file.target.status.st_mode & 07777) != 0)
            error = errno;
        failed = k;
    }
    bool abandoned = false;
    for (size_t k = 0; k < staged.size() && error == 0 && !abandoned; ++k) {
        FileOutput output(staged[k].fd);
        try {
            abandoned = !fill(k, output);
        } catch (...) {
            // Out of memory while filling, say: the targets stay as they were and the
            // temporary files go, as for a failed write.
            discard(staged);
            throw;
        }
        error = output.error();
        if (error == 0 && !abandoned && ::fsync(staged[k].fd) != 0) error = errno;
        const int closed = ::close(staged[k].fd);
        staged[k].fd = -1;
        if (closed != 0 && error == 0) error = errno;
        failed = k;
    }
    if (error != 0 || abandoned) {
        discard(staged);
        if (error != 0) return reason(paths[failed], error);
        return printableText(paths[failed]) + ": not written";
    }
    SignalCleanup::held([&] {
        for (size_t k = 0; k < staged.size() && error == 0; ++k) {
            if (::rename(staged[k].temporary.c_str(), staged[k].target.path.c_str()) != 0) {
                error = errno;
                failed = k;
            } else {
                staged[k].temporary.clear();
            }
        }
    });
    if (error != 0) {
        discard(staged);
        return reason(paths[failed], error);
    }
    SignalCleanup::held([] { gTemporariesArmed = 0; });
    for (const Staged& file : staged) syncFolder(folderOf(file.target.path));
    return {};
}

}  // namespace

std::string replaceFileWith(const std::string& path, const std::function<bool(FileOutput&)>& fill) {
    return replaceAll({path}, [&fill](size_t, FileOutput& output) { return fill(output); });
}

std::string replaceFile(const std::string& path, std::string_view contents) {
    return replaceFileWith(path, [contents](FileOutput& output) { return output.write(contents); });
}

std::string replaceFiles(const std::vector<FileContents>& files) {
    std::vector<std::string> paths;
    for (const FileContents& file : files) paths.push_back(file.path);
    return replaceAll(paths, [&files](size_t k, FileOutput& output) { return output.write(files[k].bytes); });
}
