#include "platform/raster/font_engine.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QString>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/raster/qt_font.h"

namespace {

// The stock font stands in for the original's small variable-pitch system font; "Symbol"
// only ever served Greek letters, which the ordinary face has.
constexpr const char* kStockFace = "DejaVu Sans";
constexpr int kStockHeight = 14;

QtMessageHandler gQtHandler = nullptr;

// Qt's notes on its surroundings (no XDG_RUNTIME_DIR, usual in containers and batch jobs)
// are not the program's: a tool that only draws keeps its error stream for its own lines.
// A fatal one still says why the process ends.
void keepQtNotesQuiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && gQtHandler) gQtHandler(type, context, message);
}

void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    gQtHandler = qInstallMessageHandler(keepQtNotesQuiet);
    // Kept for the life of the process: fonts need a Gui application, and a tool or a
    // test that only draws has none of its own. Offscreen, as no window is shown.
    static int argc = 3;
    static char arg0[] = "brimolax";
    static char arg1[] = "-platform";
    static char arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

int qtWeight(int weight) {
    if (weight >= 600) return QFont::Bold;
    return QFont::Normal;
}

// A Qt font whose cell height (ascent + descent) is at most the height asked for, times
// the scale, as close to it as the face allows.
QFont makeFont(const Font& font, double scale) {
    const bool stock = font.face.empty() && font.height == 0;
    QString face = QString::fromStdString(font.face);
    if (stock || font.face.empty() || font.face == "Symbol") face = kStockFace;
    int height = font.height;
    if (stock) height = kStockHeight;
    if (height < 0) height = -height;
    if (height < 4) height = 4;
    height = static_cast<int>(std::lround(height * scale));
    QFont qfont(face);
    qfont.setWeight(static_cast<QFont::Weight>(qtWeight(font.weight)));
    qfont.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    qfont.setHintingPreference(QFont::PreferFullHinting);
    int pixelSize = height;
    qfont.setPixelSize(pixelSize);
    while (pixelSize > 1 && QFontMetrics(qfont).height() > height) {
        --pixelSize;
        qfont.setPixelSize(pixelSize);
    }
    return qfont;
}

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The font at a scale; qtFont is the one at 1.0.
const QFont& scaledFont(const Font& font, double scale) {
    ensureGuiApplication();
    static std::map<std::tuple<std::string, int, int, double>, QFont> cache;
    auto key = std::make_tuple(font.face, font.height, font.weight, scale);
    auto found = cache.find(key);
    if (found == cache.end()) found = cache.emplace(key, makeFont(font, scale)).first;
    return found->second;
}

// A painter on the pixels (RGBX in memory order, which Qt draws on in place) that leaves
// glyph pixels black or untouched and changes nothing outside the clip.
struct GlyphPainter {
    GlyphPainter(std::uint32_t* pixels, int width, int height, const std::vector<Rect>& clip)
        : image(reinterpret_cast<uchar*>(pixels), width, height, width * 4, QImage::Format_RGBX8888), painter(&image) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        if (!clip.empty()) {
            QRegion region;
            for (const Rect& r : clip) region += QRect(r.left, r.top, r.width(), r.height());
            painter.setClipRegion(region);
        }
        painter.setPen(QColor(0, 0, 0));
    }
    QImage image;
    QPainter painter;
};

}  // namespace

const QFont& qtFont(const Font& font) {
    return scaledFont(font, 1.0);
}

TextMetrics fontMetrics(const Font& font) {
    QFontMetrics metrics(qtFont(font));
    TextMetrics result;
    result.ascent = metrics.ascent();
    result.descent = metrics.descent();
    result.height = metrics.height();
    result.externalLeading = metrics.leading() > 0 ? metrics.leading() : 0;
    result.averageCharWidth = metrics.averageCharWidth();
    return result;
}

int textWidth(const Font& font, std::string_view text) {
    return QFontMetrics(qtFont(font)).horizontalAdvance(toQString(text));
}

void drawTextGlyphs(std::uint32_t* pixels, int width, int height, const std::vector<Rect>& clip, const Font& font,
                    int x, int y, std::string_view text) {
    if (!pixels || width <= 0 || height <= 0 || text.empty()) return;
    const QFont& qfont = qtFont(font);
    GlyphPainter glyphs(pixels, width, height, clip);
    glyphs.painter.setFont(qfont);
    glyphs.painter.drawText(x, y + QFontMetrics(qfont).ascent(), toQString(text));
}

void drawScaledTextGlyphs(std::uint32_t* pixels, int width, int height, const std::vector<Rect>& clip, const Font& font,
                          double scale, int x, int y, std::string_view text) {
    if (!pixels || width <= 0 || height <= 0 || text.empty()) return;
    const QString whole = toQString(text);
    // The text spans what it spans at 1.0, times the scale, so that the views'
    // measurements hold at any scale: the larger font's own advances, rounded at its
    // size, would run longer or shorter. The difference is spread over the letters.
    QFont sharp = scaledFont(font, scale);
    const double natural = QFontMetricsF(sharp).horizontalAdvance(whole);
    const double wanted = scale * QFontMetrics(qtFont(font)).horizontalAdvance(whole);
    const qsizetype letters = whole.toUcs4().size();
    if (letters > 0) sharp.setLetterSpacing(QFont::AbsoluteSpacing, (wanted - natural) / double(letters));
    GlyphPainter glyphs(pixels, width, height, clip);
    glyphs.painter.setFont(sharp);
    const auto device = [scale](double at) { return std::floor(at * scale); };
    glyphs.painter.drawText(QPointF(device(x), device(y) + QFontMetrics(sharp).ascent()), whole);
}
