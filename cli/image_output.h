#pragma once
// The picture options of brimolax-cli: `--image FILE [--size WxH]`, and writing the
// window's picture through a temporary file in the same folder renamed into place, so
// that a failed write leaves neither a partial file nor a damaged old one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
class Option;
}
class HeadlessHost;

struct ImageOptions {
    std::optional<std::string> path;
    std::string size = "1280x1024";
    int width = 1280;
    int height = 1024;
};

// Declares --image and --size (which needs --image) on a command.
void addImageOptions(CLI::App& command, ImageOptions& options);

// The window as it now looks, painted in full on the headless host and written to the
// image path as PNG. Returns an empty text, or the one-line reason of the failure.
std::string writeWindowImage(HeadlessHost& host, const std::string& path);

// bytes into path by way of a temporary file beside it, flushed to disk and renamed.
// Returns an empty text, or the reason (the temporary file removed).
std::string replaceFileWith(const std::string& path, const std::vector<std::uint8_t>& bytes);
