#include "platform/raster/png_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/file_replace.h"

std::vector<uint8_t> encodePng(const PixelBuffer& frame) {
    if (frame.width <= 0 || frame.height <= 0) return {};
    const QImage image(reinterpret_cast<const uchar*>(frame.pixels.data()), frame.width, frame.height,
                       frame.width * 4, QImage::Format_RGBX8888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Without alpha: the picture is opaque, and readers need not know RGBX.
    if (!image.convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG")) return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

bool savePng(const PixelBuffer& frame, const std::string& path) {
    const std::vector<uint8_t> bytes = encodePng(frame);
    return !bytes.empty() && replaceFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}).empty();
}
