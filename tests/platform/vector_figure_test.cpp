// Vector figures: the drawing calls as SVG and PDF shapes in the raster surface's
// geometry and text metrics.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <string>

#include "platform/pixel_buffer.h"
#include "platform/raster/raster_surface.h"
#include "platform/vector/vector_figure.h"
#include "platform/vector/vector_surface.h"

namespace {

constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kBlue = rgb(0, 0, 255);
constexpr Color kGreen = rgb(0, 160, 0);

// A line that turns, a framed rectangle, a pixel set twice, a text and a 4 × 2 picture.
void paintFixture(Surface& surface) {
    surface.selectPen(kRed);
    surface.moveTo(10, 10);
    surface.lineTo(60, 10);
    surface.lineTo(60, 40);
    surface.selectPen(rgb(0, 0, 0));
    surface.selectBrush(kBlue);
    surface.rectangle(80, 20, 120, 50);
    surface.setPixel(5, 90, kGreen);
    surface.setPixel(5, 90, kGreen);  // twice, as where two dotted bars meet
    surface.textOut(10, 60, "noise level 3");
    static PixelBuffer picture(4, 2, kGreen);
    surface.blit(150, 70, 4, 2, picture.view(), 0, 0);
}

QImage rendered(const std::string& svg) {
    QSvgRenderer renderer(QByteArray::fromStdString(svg));
    EXPECT_TRUE(renderer.isValid());
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

}  // namespace

TEST(VectorFigure, SvgHoldsTheLinesTextsAndPicturesWhereTheRasterPutsThem) {
    const std::string svg = vectorFigureBytes(VectorFormat::Svg, 200, 100, paintFixture);
    ASSERT_FALSE(svg.empty());
    EXPECT_NE(svg.find("viewBox=\"0 0 200 100\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    EXPECT_NE(svg.find("noise level 3"), std::string::npos);
    EXPECT_NE(svg.find("<image"), std::string::npos);

    const QImage image = rendered(svg);
    // The shapes and pixels cover the pixels the raster surface covers.
    const struct {
        int x, y;
        QRgb colour;
    } points[] = {{30, 10, qRgb(255, 0, 0)},  {60, 25, qRgb(255, 0, 0)},      {80, 35, qRgb(0, 0, 0)},
                  {119, 49, qRgb(0, 0, 0)},   {100, 35, qRgb(0, 0, 255)},     {5, 90, qRgb(0, 160, 0)},
                  {153, 71, qRgb(0, 160, 0)}, {120, 35, qRgb(255, 255, 255)}, {60, 41, qRgb(255, 255, 255)}};
    for (const auto& p : points) EXPECT_EQ(image.pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(VectorFigure, PdfIsOnePageOfThePicturesSizeAt96PixelsPerInch) {
    const std::string pdf = vectorFigureBytes(VectorFormat::Pdf, 200, 100, paintFixture);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdf.find("/MediaBox [0 0 150.000000 75.000000]"), std::string::npos);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
    EXPECT_EQ(vectorFigureBytes(VectorFormat::Pdf, 0, 100, paintFixture), "");
}

// The views lay texts out by these figures: a figure is laid out as the window is.
TEST(VectorSurface, MeasuresTextAsTheRasterSurfaceAndReadsNoPixels) {
    PixelBuffer buffer(10, 10);
    RasterSurface raster(buffer);
    QImage page(10, 10, QImage::Format_RGB32);
    QPainter painter(&page);
    VectorSurface vector(painter, 10, 10);
    for (const Font& font : {stockVariableFont(), Font{"Arial", 20, 700}, Font{"Times New Roman", 11, 400}}) {
        raster.selectFont(font);
        vector.selectFont(font);
        const TextSize a = raster.textExtent("restoring error, %");
        const TextSize b = vector.textExtent("restoring error, %");
        EXPECT_EQ(a.cx, b.cx);
        EXPECT_EQ(a.cy, b.cy);
        EXPECT_EQ(raster.textMetrics().ascent, vector.textMetrics().ascent);
        EXPECT_EQ(raster.textMetrics().averageCharWidth, vector.textMetrics().averageCharWidth);
    }
    vector.setPixel(2, 2, kRed);
    EXPECT_EQ(vector.getPixel(2, 2), invalidColor);
}
