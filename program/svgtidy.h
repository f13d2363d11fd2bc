#pragma once
// Makes Qt's SVG of a diagram small. QSvgGenerator opens a group with the whole painter
// state (font included) at every change, even where nothing is drawn in it, and writes
// coordinates to six digits; a diagram draws the same man's outline many times. The tidy
// drawing keeps every shape and colour: it drops empty groups and attributes that say the
// default, writes path coordinates to a hundredth of a pixel, and puts each outline drawn
// more than once into <defs> once, drawn by <use>.
#include <QByteArray>

namespace merrowin {

QByteArray TidySvg(const QByteArray& svg);

}  // namespace merrowin
