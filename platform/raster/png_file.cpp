#include "platform/raster/png_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

namespace {

QImage imageOf(const PixelBuffer& frame) {
    return QImage(reinterpret_cast<const uchar*>(frame.pixels.data()), frame.width, frame.height, frame.width * 4,
                  QImage::Format_RGBX8888);
}

}  // namespace

bool savePng(const PixelBuffer& frame, const std::string& path) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    return imageOf(frame).save(QString::fromStdString(path), "PNG");
}

std::vector<std::uint8_t> encodePng(const PixelBuffer& frame) {
    if (frame.width <= 0 || frame.height <= 0) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!imageOf(frame).save(&buffer, "PNG")) return {};
    return {bytes.begin(), bytes.end()};
}
