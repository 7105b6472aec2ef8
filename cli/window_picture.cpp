#include "cli/window_picture.h"

#include <cstdio>

#include "cli/image_output.h"
#include "platform/headless/headless_host.h"

namespace {
// Smaller pictures leave the views no room; larger ones are no window.
constexpr int kLeastWidth = 400;
constexpr int kLeastHeight = 300;
constexpr int kLargestSide = 8192;
}  // namespace

std::string parsePictureSize(const std::string& text, PictureSize& size) {
    int width = 0;
    int height = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &rest) != 2)
        return "'" + text + "' is not WIDTHxHEIGHT";
    if (width < kLeastWidth || height < kLeastHeight || width > kLargestSide || height > kLargestSide)
        return "'" + text + "' is outside 400x300..8192x8192";
    size = {width, height};
    return "";
}

std::string writeWindowPicture(AppState& state, const PictureSize& size, const std::string& path) {
    HeadlessHost host(Rect{0, 0, size.width, size.height});
    return writeWindowImage(host, state, path);
}
