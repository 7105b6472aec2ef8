#include "cli/image_output.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "draw/paint_dispatch.h"
#include "platform/file_replace.h"
#include "platform/headless/headless_host.h"
#include "platform/printable_text.h"
#include "platform/raster/frame_dump.h"
#include "platform/raster/region_painter.h"
#include "resources/button_pictures.h"
#include "shell/save_image.h"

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

}  // namespace

void addImageOptions(CLI::App& command, ImageOptions& options) {
    CLI::Option* image = command.add_option("--image", options.path,
                                            "after the last run, write the window's picture to FILE (.png, .bmp or .pcx)")
                                ->type_name("FILE");
    command.add_option("--size", options.size, "size of the pictured window, WxH (default 1280x1024)")
        ->needs(image)
        ->check(CLI::Validator(
            [&options](std::string& text) { return parseSize(text, options.width, options.height); }, ""))
        ->type_name("WxH");
}

std::string writeWindowImage(HeadlessHost& host, AppState& state, const std::string& path) {
    ButtonPictures pictures;
    for (int k = 0; k < kButtonPictureCount; ++k) pictures.pictures[k] = loadButtonPicture(kButtonPictures[k].resourceId);
    host.invalidateAll(true);
    paintRegion(host.frame, host.pending,
                [&](Surface& surface) { paintMainWindow(host, surface, pictures, state); });
    dumpFrameIfAsked(host.frame);
    for (Bitmap& picture : pictures.pictures) freeBitmap(picture);
    // The same writer as the window's " Save image as...": its message boxes are the reason.
    const size_t shownBefore = host.messages.size();
    if (writePictureFile(host, path, host.frame, host.screenBitsPerPixel())) return {};
    std::string reason;
    for (size_t i = shownBefore; i < host.messages.size(); ++i)
        reason += (reason.empty() ? "" : "; ") + host.messages[i].text;
    return printableText(reason.empty() ? path + ": not written" : reason);
}

std::string checkImagePath(const std::string& path) {
    if (!pictureFormatOf(path)) return path + ": the name must end in .png, .bmp or .pcx";
    return checkOutputFile(path);
}
