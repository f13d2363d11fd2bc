#include "platform/qt/chessfontpainter.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace velmora {

namespace {

constexpr const char* kChessFamily = "Chess Cases";
// Where the substitute looks for chess glyphs, best first.
constexpr const char* kGlyphFamilies[] = {"FreeSerif", "DejaVu Sans"};
// The six men in font-string order: king, queen, rook, bishop, knight, pawn.
constexpr const char* kWhiteLetters = "kqrbnp";
constexpr const char* kBlackLetters = "lwtvmo";
constexpr char16_t kWhiteKingOutline = 0x2654;  // U+2654..U+2659: outlines
constexpr char16_t kBlackKingSolid = 0x265A;    // U+265A..U+265F: solid men
// How much of the line the tallest man fills.
constexpr double kManFill = 0.86;

struct Man {
    bool white = false;
    int kind = -1;  // 0 king ... 5 pawn; -1 for a character that is not a man
};

Man man_of(QChar character)
{
    const char c = character.toLatin1();
    for (int kind = 0; c && kind < 6; ++kind) {
        if (c == kWhiteLetters[kind])
            return {true, kind};
        if (c == kBlackLetters[kind])
            return {false, kind};
    }
    return {};
}

QString outline_glyph(int kind) { return QString(QChar(char16_t(kWhiteKingOutline + kind))); }
QString solid_glyph(int kind) { return QString(QChar(char16_t(kBlackKingSolid + kind))); }

QString all_glyphs()
{
    QString glyphs;
    for (int kind = 0; kind < 6; ++kind)
        glyphs += outline_glyph(kind) + solid_glyph(kind);
    return glyphs;
}

bool family_installed(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// Windows programs name fonts that Linux has under other names.
void install_substitutes()
{
    static const bool installed = [] {
        QFont::insertSubstitution("Courier New", "Liberation Mono");
        QFont::insertSubstitution("Arial", "Liberation Sans");
        QFont::insertSubstitution("Times New Roman", "Liberation Serif");
        return true;
    }();
    (void)installed;
}

// How much larger than the text the men are drawn: measured once, on a large size.
double man_scale()
{
    static const double scale = [] {
        QFont font(ChessFontPainter::glyph_family());
        font.setPixelSize(200);
        const QFontMetricsF metrics(font);
        const double ink = metrics.tightBoundingRect(all_glyphs()).height();
        return ink > 0 ? kManFill * metrics.height() / ink : 1.0;
    }();
    return scale;
}

// A caption's lines: CR LF, a lone LF or a lone CR each end a line.
QStringList lines_of(const QString& text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace('\r', '\n');
    return normal.split('\n');
}

// Whether the painter draws into a vector file (SVG, PDF, a printer) rather than pixels.
bool draws_vectors(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine)
        return false;
    switch (engine->type()) {
    case QPaintEngine::SVG:
    case QPaintEngine::Pdf:
    case QPaintEngine::Picture:
        return true;
    default:
        return false;
    }
}

// Draws text with its baseline starting at origin. In a vector file the glyphs go in as
// their outlines, so the drawing looks the same on a machine without the font.
void put_text(QPainter& painter, const QPointF& origin, const QFont& font, const QString& text, const QColor& color)
{
    if (!draws_vectors(painter)) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(origin, text);
        return;
    }
    // Unhinted, so an outline never depends on what the font engine drew before.
    QFont unhinted(font);
    unhinted.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath outline;
    outline.addText(origin, unhinted, text);
    painter.fillPath(outline, color);
}

}  // namespace

ChessFontPainter::ChessFontPainter(const QString& family, double points, bool bold)
    : m_measures(measures(family, points, bold))
{
}

std::vector<ChessFontPainter::Kept>& ChessFontPainter::kept()
{
    thread_local std::vector<Kept> fonts;
    return fonts;
}

std::shared_ptr<const ChessFontPainter::Measures> ChessFontPainter::measures(const QString& family, double points,
                                                                              bool bold)
{
    points = std::min(points, kLargestPoints);
    std::vector<Kept>& fonts = kept();
    const auto found = std::find_if(fonts.begin(), fonts.end(), [&](const Kept& k) {
        return k.points == points && k.bold == bold && k.family == family;
    });
    if (found != fonts.end()) {
        std::rotate(fonts.begin(), found, found + 1);
    } else {
        if (fonts.size() >= kFontsKept)
            fonts.pop_back();
        fonts.insert(fonts.begin(), {family, points, bold, std::make_shared<const Measures>(measure(family, points, bold))});
    }
    return fonts.front().measures;
}

std::size_t ChessFontPainter::fonts_kept() { return kept().size(); }

ChessFontPainter::Measures ChessFontPainter::measure(const QString& family, double points, bool bold)
{
    install_substitutes();
    Measures result;
    result.chess = substituted(family);
    result.font = QFont(result.chess ? glyph_family() : family);
    if (points > 0)
        result.font.setPointSizeF(points);
    result.font.setBold(bold);
    const QFontMetricsF metrics(result.font);
    result.line_height = std::ceil(metrics.height());
    result.ascent = metrics.ascent();
    if (result.chess) {
        result.man_font = QFont(glyph_family());
        result.man_font.setPointSizeF(result.font.pointSizeF() * man_scale());
        const QFontMetricsF men(result.man_font);
        const QRectF ink = men.tightBoundingRect(all_glyphs());
        result.man_baseline = result.line_height / 2 - (ink.top() + ink.bottom()) / 2;
        for (int kind = 0; kind < 6; ++kind)
            result.man_advance[kind] = std::max(men.horizontalAdvance(outline_glyph(kind)),
                                           men.horizontalAdvance(solid_glyph(kind)));
    }
    return result;
}

bool ChessFontPainter::substituted(const QString& family)
{
    static const bool chess_font_installed = family_installed(kChessFamily);
    return !chess_font_installed && family.compare(kChessFamily, Qt::CaseInsensitive) == 0;
}

QString ChessFontPainter::glyph_family()
{
    static const QString family = [] {
        for (const char* candidate : kGlyphFamilies)
            if (family_installed(candidate))
                return QString(candidate);
        return QString(kGlyphFamilies[0]);  // fontconfig finds the nearest it has
    }();
    return family;
}

double ChessFontPainter::line_height() const { return m_measures->line_height; }

double ChessFontPainter::advance(QChar character) const
{
    const Man man = man_of(character);
    if (!m_measures->chess || man.kind < 0)
        return QFontMetricsF(m_measures->font).horizontalAdvance(character);
    return m_measures->man_advance[man.kind];
}

double ChessFontPainter::line_width(const QString& line) const
{
    if (!m_measures->chess)
        return QFontMetricsF(m_measures->font).horizontalAdvance(line);
    double width = 0;
    for (QChar character : line)
        width += advance(character);
    return width;
}

QSize ChessFontPainter::text_size(const QString& text) const
{
    const QStringList lines = lines_of(text);
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, line_width(line));
    // A caption of many thousand characters would not fit a widget, nor an int.
    const auto fitted = [](double length) {
        return static_cast<int>(std::min(std::ceil(length), double(QWIDGETSIZE_MAX)));
    };
    return {fitted(width), fitted(line_height() * lines.size())};
}

void ChessFontPainter::draw(QPainter& painter, const QRect& rect, Qt::Alignment alignment,
                            const QString& text, const QColor& color) const
{
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QStringList lines = lines_of(text);
    double top = rect.top() + (rect.height() - line_height() * lines.size()) / 2;
    for (const QString& line : lines) {
        const double width = line_width(line);
        double x = rect.left();
        if (alignment & Qt::AlignHCenter)
            x += (rect.width() - width) / 2;
        else if (alignment & Qt::AlignRight)
            x += rect.width() - width;
        draw_line(painter, x, top, line, color);
        top += line_height();
    }
    painter.restore();
}

void ChessFontPainter::draw_line(QPainter& painter, double x, double top, const QString& line,
                                 const QColor& color) const
{
    if (!m_measures->chess) {
        put_text(painter, QPointF(x, top + m_measures->ascent), m_measures->font, line, color);
        return;
    }
    for (QChar character : line) {
        draw_character(painter, x, top, character, color);
        x += advance(character);
    }
}

// A white man is its solid silhouette in white under its outline in the text colour;
// a black man is its solid silhouette in the text colour.
void ChessFontPainter::draw_character(QPainter& painter, double x, double top, QChar character,
                                      const QColor& color) const
{
    const Man man = man_of(character);
    if (man.kind < 0) {
        put_text(painter, QPointF(x, top + m_measures->ascent), m_measures->font, QString(character), color);
        return;
    }
    const QPointF origin(x, top + m_measures->man_baseline);
    if (man.white) {
        put_text(painter, origin, m_measures->man_font, solid_glyph(man.kind), Qt::white);
        put_text(painter, origin, m_measures->man_font, outline_glyph(man.kind), color);
    } else {
        put_text(painter, origin, m_measures->man_font, solid_glyph(man.kind), color);
    }
}

}  // namespace velmora
