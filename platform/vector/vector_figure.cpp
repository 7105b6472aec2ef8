/*
 * Runs a painting function once against an in-memory SVG or PDF and returns the bytes. makeDevice
 * sets up the Qt device over a buffer, a QPainter whitens the page, and a VectorSurface passes the
 * drawing on to that painter. The nested scopes fix the closing order: surface, painter, device,
 * and only then are the bytes read.
 */
#include "platform/vector/vector_figure.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <memory>

#include "platform/raster/qt_font.h"
#include "platform/vector/vector_surface.h"

namespace {

constexpr int kPixelsPerInch = 96;

// The device writes into the buffer, which must stay open and outlive it.
std::unique_ptr<QPaintDevice> makeDevice(VectorFormat format, int width, int height, QBuffer& buffer) {
    if (format == VectorFormat::Svg) {
        auto svg = std::make_unique<QSvgGenerator>();
        svg->setOutputDevice(&buffer);
        svg->setResolution(kPixelsPerInch);
        svg->setSize(QSize(width, height));
        svg->setViewBox(QRect(0, 0, width, height));
        svg->setTitle("Brimolax");
        return svg;
    }
    auto pdf = std::make_unique<QPdfWriter>(&buffer);
    pdf->setCreator("Brimolax");
    pdf->setTitle("Brimolax");
    pdf->setResolution(kPixelsPerInch);
    // Points are 1/72 inch, so 960 pixels make a page 720 points wide.
    pdf->setPageSize(
        QPageSize(QSizeF(width * 72.0 / kPixelsPerInch, height * 72.0 / kPixelsPerInch), QPageSize::Point));
    pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    return pdf;
}

}  // namespace

std::string vectorFigureBytes(VectorFormat format, int width, int height, const std::function<void(Surface&)>& paint) {
    if (width <= 0 || height <= 0) return {};
    qtFont(stockVariableFont());  // the Gui application, which the painter's fonts need
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    {
        const std::unique_ptr<QPaintDevice> device = makeDevice(format, width, height, buffer);
        QPainter painter;
        if (!painter.begin(device.get())) return {};
        painter.fillRect(QRectF(0, 0, width, height), Qt::white);
        {
            // Its destructor draws the lines or pixels still collected, so it must be gone before
            // painter.end().
            VectorSurface surface(painter, width, height);
            paint(surface);
        }
        if (!painter.end()) return {};
    }
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
