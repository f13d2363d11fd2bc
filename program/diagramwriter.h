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

// The vector drawing of a rectangle of the control, as an SVG document.
QByteArray SvgOf(QWidget* control, const QRect& rect);

// Writes the board as the window shows it: with the captured men exactly when they are
// shown. scale > 1 draws the picture again at that many pixels per pixel.
velmora::WriteResult WriteDiagram(BoardControl& board, const std::string& path, DiagramFormat format, int scale = 1);

}  // namespace merrowin
