#pragma once
// Replacing files the careful way, for every file the program writes (tables, images,
// partial results): the new contents go to a temporary file in the target's folder, are
// flushed to disk and renamed over the target, so the target is either the old file or
// the whole new one. Several files written together are renamed only when every one of
// them is complete, so a failure leaves all of them as they were. A symlink is written through to the file it points
// to, the mode of an existing file is kept (a new file gets 0666 less the umask), and a target that is not a regular
// file (a folder, a device, a pipe) is refused. SIGINT, SIGTERM and SIGHUP arriving while a temporary file exists
// remove it before the process ends as the signal would end it.
//
// Every function returns an empty text on success, else one line: the path, then the
// system's reason ("out.csv: No space left on device").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Up-front check, before any work is spent on the contents: the folder exists and a
// file can be created in it, and the path is not a folder or another non-regular file.
std::string checkOutputFile(const std::string& path);

// Where the bytes of a replacement go; the first failing write is kept and reported.
class FileOutput {
public:
    explicit FileOutput(int fd) : fd_(fd) {}
    // False once a write has failed (later writes are skipped).
    bool write(std::string_view bytes);
    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
};

// Replaces `path` with what `fill` writes. When `fill` returns false without a failed
// write (it gave up for its own reason, which it reports), `path` stays as it was and
// the text says it was not written; when it throws, `path` stays as it was and the
// exception goes on to the caller.
std::string replaceFileWith(const std::string& path, const std::function<bool(FileOutput&)>& fill);

// Replaces `path` with `contents`.
std::string replaceFile(const std::string& path, std::string_view contents);

// Whether two names reach the same file (symlinks and folders followed), so that an
// output never replaces one of the inputs or another output.
bool sameFile(const std::string& a, const std::string& b);

struct FileContents {
    std::string path;
    std::string_view bytes;
};
constexpr int kMostFilesReplacedTogether = 4;

// Replaces every file with its contents, or none of them: all are written and flushed
// before the first is renamed. Paths that name one file twice are refused.
std::string replaceFiles(const std::vector<FileContents>& files);
