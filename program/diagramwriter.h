#pragma once
// Writes the control's board picture as a diagram file: BMP, GIF, JPG and PNG as pixels
// (at any whole scale), SVG and PDF as vector drawings of the same rectangle of the
// control, each through a temporary file and a rename.
#include <QByteArray>
#include <QRect>
#include <optional>
#include <string>

#include "platform/image/imagewriter.h"
#include "program/boardcontrol.h"

namespace merrowin {

enum class DiagramFormat { Bmp, Gif, Jpg, Png, Svg, Pdf };

// The format an extension names, in any case; nullopt for any other.
std::optional<DiagramFormat> DiagramFormatOfExtension(const std::string& extension);

// Where in the control's own drawing the picture lies, in the control's coordinates;
// nullopt when it is not there.
std::optional<QRect> LocatePicture(QWidget* control, const QImage& picture);

// The vector drawing of a rectangle of the control, as an SVG document, factor times the
// rectangle's size.
QByteArray SvgOf(QWidget* control, const QRect& rect, double factor = 1.0);

// How large a diagram is drawn: scale pixels for each of the control's, or, when width is
// set, whatever scale makes the picture width pixels wide. Anything but the control's own
// size redraws the picture's rectangle of the control at that scale.
struct DiagramSize {
    DiagramSize(int scale = 1, int width = 0) : scale(scale), width(width) {}
    bool Native() const { return scale <= 1 && width <= 0; }

    int scale = 1;
    int width = 0;
};

// The board's picture as the window shows it, at size; null with a reason when the
// control gives none.
QImage DiagramPicture(BoardControl& board, DiagramSize size, std::string& error);

// Draws the board as the window shows it (with the captured men exactly when they are
// shown) and encodes it in format; false with a reason when that fails.
bool EncodeDiagram(BoardControl& board, DiagramFormat format, DiagramSize size, QByteArray& bytes, std::string& error);

// Encodes the board as EncodeDiagram does and writes it to path.
velmora::WriteResult WriteDiagram(BoardControl& board, const std::string& path, DiagramFormat format,
                                  DiagramSize size = {});

}  // namespace merrowin
