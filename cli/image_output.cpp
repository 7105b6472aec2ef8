#include "cli/image_output.h"

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/headless/headless_host.h"
#include "platform/raster/png_file.h"
#include "platform/raster/region_painter.h"

namespace {

constexpr int kLeastWidth = 400, kLargestWidth = 8000;
constexpr int kLeastHeight = 300, kLargestHeight = 8000;

// "WxH" within the bounds above, or a reason.
std::string parseSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w < kLeastWidth || w > kLargestWidth ||
        h < kLeastHeight || h > kLargestHeight) {
        return "expected WxH with W in " + std::to_string(kLeastWidth) + ".." + std::to_string(kLargestWidth) +
               " and H in " + std::to_string(kLeastHeight) + ".." + std::to_string(kLargestHeight);
    }
    width = w;
    height = h;
    return {};
}

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

}  // namespace

void addImageOptions(CLI::App& command, ImageOptions& options) {
    CLI::Option* image = command.add_option("--image", options.path,
                                            "after the last run, write the window's picture to FILE (PNG)");
    command.add_option("--size", options.size, "size of the pictured window, WxH (default 1280x1024)")
        ->needs(image)
        ->check(CLI::Validator(
            [&options](std::string& text) { return parseSize(text, options.width, options.height); }, "WxH"));
}

std::string writeWindowImage(HeadlessHost& host, const std::string& path) {
    host.invalidateAll(true);
    repaintHeadless(host);
    const std::vector<std::uint8_t> png = encodePng(host.frame);
    if (png.empty()) return "cannot encode the picture as PNG";
    return replaceFileWith(path, png);
}

std::string replaceFileWith(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return systemError("cannot create a temporary file beside " + path);
    // mkstemp makes the file 0600; a picture is as readable as any file the user writes.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::string reason = systemError("cannot write " + path);
            ::close(fd);
            ::unlink(temporary.c_str());
            return reason;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string reason = systemError("cannot write " + path);
        ::unlink(temporary.c_str());
        return reason;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = systemError("cannot replace " + path);
        ::unlink(temporary.c_str());
        return reason;
    }
    return {};
}
