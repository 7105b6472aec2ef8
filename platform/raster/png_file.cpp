#include "platform/raster/png_file.h"

#include <QImage>
#include <QString>



bool savePng(const PixelBuffer& frame, const std::string& path) {
    if (frame.width <= 0 || frame.height <= 0) return false;
    const QImage image(reinterpret_cast<const uchar*>(frame.pixels.data()), frame.width, frame.height,
                       frame.width * 4, QImage::Format_RGBX8888);
    return image.save(QString::fromStdString(path), "PNG");
}
