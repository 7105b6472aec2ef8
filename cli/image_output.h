#pragma once
// The picture options of brimolax-cli: `--image FILE [--size WxH]`, and the window's
// picture as the bytes of its file, which the commands write together with their other
// outputs the careful way (platform/file_replace.h).
#include <optional>
#include <string>

namespace CLI {
class App;
class Option;
}  // namespace CLI
class HeadlessHost;
struct AppState;

struct PictureSize {
    int width = 1280;
    int height = 1024;
};

// "WxH" from the window's least client size (900x560) to 8192x8192: the window shrinks no
// further, as its views would overlap, and a larger one is no window. Empty text when it fits, else the reason.
std::string parsePictureSize(const std::string& text, PictureSize& size);

struct ImageOptions {
    std::optional<std::string> path;
    std::string sizeText = "1280x1024";
    PictureSize size;
};

// Declares --image and --size (which needs --image) on a command.
void addImageOptions(CLI::App& command, ImageOptions& options);

// The window as it now looks with this state (the button pictures loaded for it),
// painted in full on the headless host and coded as PNG, BMP or PCX, or painted on a
// vector surface of the host's size as SVG or PDF, by the extension of the image path
// (checked by checkImagePath). Returns an empty text, or the one-line
// reason of the failure: memory ran short, as nothing else can fail here.
std::string windowImageBytes(HeadlessHost& host, AppState& state, const std::string& path, std::string& bytes);

// Before the runs: whether the name asks for a picture format we write and the file can
// be written; empty, or the one-line reason.
std::string checkImagePath(const std::string& path);
