/*
 * Wraps the frame's pixels in a QImage and lets Qt write the PNG, to memory or to a file. Both
 * ways turn an empty frame away first.
 */
#include "platform/raster/png_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

namespace {
// The image borrows the frame's pixels without copying them, so the frame must outlive it and stay
// unchanged meanwhile.
QImage imageOf(const PixelBuffer& frame) {
    return QImage(reinterpret_cast<const uchar*>(frame.pixels.data()), frame.width, frame.height, frame.width * 4,
                  QImage::Format_RGBX8888);
}
}  // namespace

std::string encodePng(const PixelBuffer& frame) {
    if (frame.width <= 0 || frame.height <= 0) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Without alpha: the picture is opaque, and readers need not know RGBX.
    if (!imageOf(frame).convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG")) return {};
    return std::string(bytes.constData(), size_t(bytes.size()));
}

bool savePng(const PixelBuffer& frame, const std::string& path) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    return imageOf(frame).save(QString::fromStdString(path), "PNG");
}
