#pragma once
// The Edit menu's clipboard: the diagram as a picture (image/png) and as a vector drawing
// (image/svg+xml), the FEN of the position on show, and the text a paste takes.
#include <string>

#include "program/boardcontrol.h"

namespace merrowin {

// Puts the board's picture on the clipboard, with the captured men exactly when they are
// shown; false with the reason when the control gives no picture.
bool CopyDiagram(BoardControl& board, std::string& error);

// Puts the FEN of the position on show on the clipboard.
void CopyFen(BoardControl& board);

// The clipboard's text, "" when it holds none.
std::string ClipboardText();

}  // namespace merrowin
