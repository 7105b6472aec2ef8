#include "shell/commands/save_image.h"

#include <cctype>

#include "platform/file_replace.h"
#include "platform/raster/bmp_file.h"
#include "platform/raster/pcx_file.h"
#include "platform/raster/png_file.h"

namespace {

bool endsWithIgnoringCase(const std::string& path, const char* extension) {
    const std::size_t k = path.size() - 4;
    for (std::size_t j = 0; j < 4; ++j)
        if (std::tolower(static_cast<unsigned char>(path[k + j])) != extension[j]) return false;
    return true;
}

// Writes the bytes through a safe replace; a failure is shown with the path and the
// reason under the format's own caption.
int writeFileOrSay(Host& host, const std::string& path, const std::string& bytes, const char* caption) {
    const std::string reason = bytes.empty() ? path + ": the picture cannot be coded" : replaceFile(path, bytes);
    if (reason.empty()) return 1;
    host.messageBox(reason, caption, MessageIcon::None);
    return 0;
}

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
    }
    return {};
}

std::optional<PictureFormat> pictureFormatOf(const std::string& path) {
    if (path.size() <= 4) return std::nullopt;
    if (endsWithIgnoringCase(path, ".bmp")) return PictureFormat::Bmp;
    if (endsWithIgnoringCase(path, ".pcx")) return PictureFormat::Pcx;
    if (endsWithIgnoringCase(path, ".png")) return PictureFormat::Png;
    return std::nullopt;
}

int writePictureFile(Host& host, const std::string& path, const PixelBuffer& picture, int bitsPerPixel) {
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    if (!format) {
        host.messageBox("Nothing is written to " + path + ": the name must end in .bmp, .pcx or .png", "About Bitmap",
                        MessageIcon::None);
        return 0;
    }
    switch (*format) {
        case PictureFormat::Pcx:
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
    }
    return 0;
}

std::optional<std::string> chooseSnapshotFile(Host& host) {
    SaveFileRequest request;
    request.title = "Snapshot File Name";
    request.filters = {{"Bitmap Files", "*.bmp"}, {"PCX Files", "*.pcx"}, {"PNG Files", "*.png"}};
    request.defaultExtension = "bmp";
    return host.chooseSaveFile(request);
}

int saveImageAs(Host& host) {
    // A copy: the dialog may cover the window, and repaints may come while it is open.
    const PixelBuffer snapshot = host.framebuffer();
    const std::optional<std::string> path = chooseSnapshotFile(host);
    if (path) writePictureFile(host, *path, snapshot, host.screenBitsPerPixel());
    return 1;
}
