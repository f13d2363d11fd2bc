#pragma once
// Measures and draws a label's caption in its font. Every font goes through Qt and
// fontconfig as usual ("Courier New" resolves to the metric-compatible Liberation Mono),
// except "Chess Cases" when no font of that family is installed: then a substitute
// draws k q r b n p as the white king, queen, rook, bishop, knight and pawn and
// l w t v m o as the black ones, with the Unicode chess glyphs of an installed font.
// A white man gets a white body under its outline so that it reads on any square, and
// the men are scaled to fill the line as a chess font's men fill its em. Captions may
// hold several lines, broken by CR LF as the control writes them.
#include <QFont>
#include <QSize>
#include <QString>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class QColor;
class QPainter;
class QRect;

namespace velmora {

class ChessFontPainter {
public:
    ChessFontPainter(const QString& family, double points, bool bold);

    // Whether captions in this font are drawn by the built-in chess substitute.
    static bool substituted(const QString& family);
    // The font the substitute takes its chess glyphs from.
    static QString glyph_family();

    // The size text takes in pixels: its widest line's advance and its lines' height.
    QSize text_size(const QString& text) const;
    // Draws text inside rect, centred vertically and aligned horizontally as asked.
    void draw(QPainter& painter, const QRect& rect, Qt::Alignment alignment, const QString& text,
              const QColor& color) const;
    const QFont& font() const { return m_measures->font; }

    // The largest size a font is measured and drawn at: the stored size may be any number,
    // but above some 14,000 points Qt's font metrics overflow (negative line heights),
    // and a larger font would only make a board too large for any picture or screen.
    static constexpr double kLargestPoints = 5000;

    // How many fonts' measures this thread keeps: the most recently used ones. A host that
    // tries font after font would otherwise make the control grow with each.
    static constexpr std::size_t kFontsKept = 16;
    static std::size_t fonts_kept();

private:
    double advance(QChar character) const;
    double line_width(const QString& line) const;
    double line_height() const;
    void draw_line(QPainter& painter, double x, double top, const QString& line, const QColor& color) const;
    void draw_character(QPainter& painter, double x, double top, QChar character, const QColor& color) const;

    // A font's fonts and measures, worked out once per family, size and boldness and kept
    // while the font is among the last few used: labels are painted often and measuring
    // glyphs costs far more than drawing them.
    struct Measures {
        QFont font;      // ordinary characters; its line height is the caption's
        QFont man_font;  // the substitute's men, scaled up from font
        bool chess = false;
        double line_height = 0;
        double ascent = 0;
        double man_baseline = 0;         // from the top of a line, so the men sit in its middle
        std::array<double, 6> man_advance{};  // the wider of a man's two glyphs, by kind
    };
    struct Kept {
        QString family;
        double points = 0;
        bool bold = false;
        std::shared_ptr<const Measures> measures;
    };
    // The kept measures of this thread, most recently used first. Fonts belong to the
    // thread that paints; each painting thread keeps its own.
    static std::vector<Kept>& kept();
    static std::shared_ptr<const Measures> measures(const QString& family, double points, bool bold);
    static Measures measure(const QString& family, double points, bool bold);

    std::shared_ptr<const Measures> m_measures;  // stays whole while this painter lives
};

}  // namespace velmora
