/*
 * Turns the picture options into the bytes of an image file. The size is parsed while the command
 * line is read, the path is checked before the runs, and the painting comes last. That order
 * matters, because the painting takes the format from the path without testing that there is one.
 * Each step reports failure as a line of text and success as an empty one.
 */
#include "cli/image_output.h"

#include <CLI/CLI.hpp>

#include <charconv>

#include "cli/options.h"
#include "draw/paint_dispatch.h"
#include "platform/file_replace.h"
#include "platform/headless/headless_host.h"
#include "platform/printable_text.h"
#include "platform/raster/frame_dump.h"
#include "platform/raster/region_painter.h"
#include "resources/button_pictures.h"
#include "shell/commands/save_image.h"
#include "state/window_layout.h"

namespace {
constexpr int kLargestSide = 8192;

std::string sizeRange() {
    return std::to_string(kLeastClientWidth) + "x" + std::to_string(kLeastClientHeight) + ".." +
           std::to_string(kLargestSide) + "x" + std::to_string(kLargestSide);
}
}  // namespace

// The shape is judged before the range: "1280" or "1280x" is not WIDTHxHEIGHT, while "100x100" has
// the right shape and is refused as too small. On overflow from_chars still moves past the digits,
// so the shape test works for an overlong side as well.
std::string parsePictureSize(const std::string& text, PictureSize& size) {
    const char* const end = text.data() + text.size();
    int width = 0;
    int height = 0;
    const std::from_chars_result widthRead = std::from_chars(text.data(), end, width);
    if (widthRead.ec == std::errc::invalid_argument || widthRead.ptr == end || *widthRead.ptr != 'x')
        return "'" + printableText(text) + "' is not WIDTHxHEIGHT";
    const std::from_chars_result heightRead = std::from_chars(widthRead.ptr + 1, end, height);
    if (heightRead.ec == std::errc::invalid_argument || heightRead.ptr != end)
        return "'" + printableText(text) + "' is not WIDTHxHEIGHT";
    // A side too long for an int is out of range like any other too large one.
    if (widthRead.ec != std::errc() || heightRead.ec != std::errc() || width < kLeastClientWidth ||
        height < kLeastClientHeight || width > kLargestSide || height > kLargestSide)
        return "'" + printableText(text) + "' is outside " + sizeRange();
    // Reached only when both sides fit, so a refused text leaves the caller's size as it was.
    size = {width, height};
    return "";
}

void addImageOptions(CLI::App& command, ImageOptions& options) {
    CLI::Option* image =
        command
            .add_option("--image", options.path,
                        "after the last run, write the window's picture to FILE (.png, .bmp, .pcx, .svg or .pdf)")
            ->type_name("FILE")
            ->check(fileName());
    command.add_option("--size", options.sizeText, "size of the pictured window, WxH (default 1280x1024)")
        ->needs(image)
        ->check(CLI::Validator([&options](std::string& text) { return parsePictureSize(text, options.size); }, ""))
        ->type_name("WxH");
}

std::string windowImageBytes(HeadlessHost& host, AppState& state, const std::string& path, std::string& bytes) {
    const PictureFormat format = *pictureFormatOf(path);
    if (const std::optional<VectorFormat> figure = vectorFormatOf(format))
        return windowFigureBytes(host, state, *figure, bytes);
    // A picture that is not the window is not written.
    const std::string problem = paintWholeWindow([&](const ButtonPictures& pictures) {
        // The whole window is marked pending first, since paintRegion is handed host.pending as
        // the region to paint.
        host.invalidateAll(true);
        paintRegion(host.frame, host.pending,
                    [&](Surface& surface) { paintMainWindow(host, surface, pictures, state); });
        dumpFrameIfAsked(host.frame);
    });
    if (!problem.empty()) return problem;
    // The same coders as the window's " Save image as...".
    bytes = pictureFileBytes(format, host.frame, host.screenBitsPerPixel());
    if (bytes.empty()) return "the picture could not be coded";
    return {};
}

std::string checkImagePath(const std::string& path) {
    // The extension is tested first, so a name without a known format is refused before
    // checkOutputFile looks at the path.
    if (!pictureFormatOf(path)) return printableText(path) + ": the name must end in .png, .bmp, .pcx, .svg or .pdf";
    return checkOutputFile(path);
}
