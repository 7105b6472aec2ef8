/*
 * Turns what the window shows into a file of the kind its name asks for. saveImageAs copies the
 * framebuffer, asks for a name and has pictureFormatOf read the extension; from there the pixel
 * formats encode the copy through writePictureFile, while SVG and PDF paint the window again from
 * the state through writeFigureFile. Both ways reach replaceFile only with bytes in hand, so a
 * picture that could not be made never replaces an existing file. Failures are shown in message
 * boxes along the way and come back as 0, which leaves saveImageAs nothing to report.
 */
#include "shell/commands/save_image.h"

#include <cctype>

#include "draw/paint_dispatch.h"
#include "platform/allocation.h"
#include "platform/file_replace.h"
#include "platform/raster/bmp_file.h"
#include "platform/raster/pcx_file.h"
#include "platform/raster/png_file.h"
#include "resources/button_pictures.h"

namespace {

// Needs a path of at least four characters, since the unsigned subtraction would wrap below that,
// and an extension of four characters in lower case, since only the path's side is lowered. For
// "Plot.BMP" the size is 8, k is 4, and ".BMP" is compared as ".bmp".
bool endsWithIgnoringCase(const std::string& path, const char* extension) {
    const std::size_t k = path.size() - 4;
    for (std::size_t j = 0; j < 4; ++j)
        if (std::tolower(static_cast<unsigned char>(path[k + j])) != extension[j]) return false;
    return true;
}

// Writes the bytes through a safe replace; a failure is shown with the path and the
// reason under the format's own caption.
int writeFileOrSay(Host& host, const std::string& path, const std::string& bytes, const char* caption) {
    // Empty bytes are how an encoder's failure arrives here: they become a reason of their own and
    // replaceFile is not called.
    const std::string reason = bytes.empty() ? path + ": the picture cannot be coded" : replaceFile(path, bytes);
    if (reason.empty()) return 1;
    host.messageBox(reason, caption, MessageIcon::None);
    return 0;
}

// Built from the range, not from a C string, so zero bytes inside the file's data are kept.
std::string asText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int writeBmpFile(Host& host, const std::string& path, const PixelBuffer& picture, int bitsPerPixel) {
    BitmapInfo info = makeBitmapInfo(picture.width, picture.height, bitsPerPixel);
    return writeFileOrSay(host, path, asText(bmpFileBytes(info, picture)), "About Bitmap");
}

int writePcxFile(Host& host, const std::string& path, const PixelBuffer& picture, Color background) {
    return writeFileOrSay(host, path, asText(pcxFileBytes(picture, background)), "About PCX");
}

int writePngFile(Host& host, const std::string& path, const PixelBuffer& picture) {
    return writeFileOrSay(host, path, encodePng(picture), "About PNG");
}

// Encodes as the single-format writers do but neither writes nor reports, so the caller has to
// check for an empty result.
std::string pictureFileBytes(PictureFormat format, const PixelBuffer& picture, int bitsPerPixel) {
    switch (format) {
        case PictureFormat::Bmp: {
            BitmapInfo info = makeBitmapInfo(picture.width, picture.height, bitsPerPixel);
            return asText(bmpFileBytes(info, picture));
        }
        case PictureFormat::Pcx:
            return asText(pcxFileBytes(picture, kWindowBackground));
        case PictureFormat::Png:
            return encodePng(picture);
        case PictureFormat::Svg:
        case PictureFormat::Pdf:
            break;
    }
    return {};
}

std::optional<VectorFormat> vectorFormatOf(PictureFormat format) {
    if (format == PictureFormat::Svg) return VectorFormat::Svg;
    if (format == PictureFormat::Pdf) return VectorFormat::Pdf;
    return std::nullopt;
}

std::string paintWholeWindow(const std::function<void(const ButtonPictures&)>& paint) {
    // Freed however this ends, an exception unwinding included.
    const LoadedButtonPictures pictures;
    // A window without its buttons is not the window.
    if (!pictures.complete()) return "the button pictures could not be made";
    // The count is compared with its value just before painting, so allocations that failed
    // earlier are not blamed on this picture.
    const long failedBefore = failedAllocationCount();
    paint(pictures);
    // A view that could not get its records is missing from it.
    if (failedAllocationCount() != failedBefore) return "the window could not be painted in full";
    return {};
}

// The bytes are filled inside the paint callback and may hold an incomplete figure when a reason
// is returned; they are good for use only when the returned text is empty.
std::string windowFigureBytes(Host& host, AppState& state, VectorFormat format, std::string& bytes) {
    const Rect client = host.clientRect();
    const std::string problem = paintWholeWindow([&](const ButtonPictures& pictures) {
        bytes = vectorFigureBytes(format, client.width(), client.height(),
                                  [&](Surface& surface) { paintMainWindow(host, surface, pictures, state); });
    });
    if (!problem.empty()) return problem;
    // The painting can succeed and still leave no bytes, which is reported here so that an empty
    // file is not written.
    if (bytes.empty()) return "the figure could not be made";
    return {};
}

int writeFigureFile(Host& host, const std::string& path, VectorFormat format, AppState& state) {
    const bool svg = format == VectorFormat::Svg;
    std::string bytes;
    std::string problem = windowFigureBytes(host, state, format, bytes);
    // Only a painting problem gets the path put before it here; the text from replaceFile is shown
    // as it comes. Each step runs only while problem is empty, so the first failure is the one
    // reported.
    if (!problem.empty()) problem = path + ": " + problem;
    if (problem.empty()) problem = replaceFile(path, bytes);
    if (problem.empty()) return 1;
    host.messageBox(problem, svg ? "About SVG" : "About PDF", MessageIcon::None);
    host.messageBox(svg ? "SVG file is not created" : "PDF file is not created", "About Bitmap", MessageIcon::None);
    return 0;
}

std::optional<PictureFormat> pictureFormatOf(const std::string& path) {
    // The name must be longer than the extension alone: ".bmp" has 4 characters and gives no
    // format, "a.bmp" has 5 and gives Bmp. This check also meets the length that
    // endsWithIgnoringCase relies on.
    if (path.size() <= 4) return std::nullopt;
    if (endsWithIgnoringCase(path, ".bmp")) return PictureFormat::Bmp;
    if (endsWithIgnoringCase(path, ".pcx")) return PictureFormat::Pcx;
    if (endsWithIgnoringCase(path, ".png")) return PictureFormat::Png;
    if (endsWithIgnoringCase(path, ".svg")) return PictureFormat::Svg;
    if (endsWithIgnoringCase(path, ".pdf")) return PictureFormat::Pdf;
    return std::nullopt;
}

int writePictureFile(Host& host, const std::string& path, const PixelBuffer& picture, int bitsPerPixel) {
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    // The vector formats are refused together with unknown names, because this function holds only
    // pixels; saveImageAs sends SVG and PDF names to writeFigureFile before getting here. Past
    // this test format has a value, so the switch may dereference it.
    if (!format || vectorFormatOf(*format)) {
        host.messageBox("Nothing is written to " + path + ": the name must end in .bmp, .pcx, .png, .svg or .pdf",
                        "About Bitmap", MessageIcon::None);
        return 0;
    }
    switch (*format) {
        case PictureFormat::Pcx:
            // The writer has already shown its own reason when it returns 0; the box that follows
            // adds which kind of file is missing.
            if (writePcxFile(host, path, picture, kWindowBackground)) return 1;
            host.messageBox("PCX file is not created", "About Bitmap", MessageIcon::None);
            return 0;
        case PictureFormat::Bmp:
            if (writeBmpFile(host, path, picture, bitsPerPixel)) return 1;
            host.messageBox("Bitmap file is not created", "About Bitmap", MessageIcon::None);
            return 0;
        case PictureFormat::Png:
            if (writePngFile(host, path, picture)) return 1;
            host.messageBox("PNG file is not created", "About Bitmap", MessageIcon::None);
            return 0;
        case PictureFormat::Svg:
        case PictureFormat::Pdf:
            break;
    }
    return 0;
}

std::optional<std::string> chooseSnapshotFile(Host& host) {
    SaveFileRequest request;
    request.title = "Snapshot File Name";
    request.filters = {{"Bitmap Files", "*.bmp"},
                       {"PCX Files", "*.pcx"},
                       {"PNG Files", "*.png"},
                       {"SVG Files", "*.svg"},
                       {"PDF Files", "*.pdf"}};
    request.defaultExtension = "bmp";
    return host.chooseSaveFile(request);
}

int saveImageAs(Host& host, AppState& state) {
    // A copy: the dialog may cover the window, and repaints may come while it is open.
    const PixelBuffer snapshot = host.framebuffer();
    const std::optional<std::string> path = chooseSnapshotFile(host);
    // Cancelling the dialog is a normal end of the command, not a failure.
    if (!path) return 1;
    const std::optional<PictureFormat> format = pictureFormatOf(*path);
    // A name without a known extension gives no figure either, so it falls to writePictureFile,
    // which tells the user which endings are accepted.
    if (const std::optional<VectorFormat> figure = format ? vectorFormatOf(*format) : std::nullopt)
        writeFigureFile(host, *path, *figure, state);
    else
        writePictureFile(host, *path, snapshot, host.screenBitsPerPixel());
    return 1;
}
