#pragma once
// What the program does to its control, the same in the window and on the command line:
// the design settings, the stored settings in their order, flipping, and sizing.
#include <functional>
#include <string>

#include "program/boardcontrol.h"
#include "program/themes.h"

namespace merrowin {

// The control's design settings in the main window, through its ReadProperties; keys left
// out take the control's reading defaults.
void ApplyDesignSettings(BoardControl& board);

// Shows labels and captured men, then applies the eleven settings of the settings file in
// order (chess font name and string, the three sizes, the three colours, labels, captured
// men, orientation). A stored size outside the sizes the program draws (those --size
// takes) gives way to its default, and warn hears which and why.
void ApplyStoredSettings(BoardControl& board, const std::function<void(const std::string&)>& warn = {});

// Gives the control these colours: the squares', and with a theme its frame, labels and
// whether the captured men are shown.
void ApplyColors(BoardControl& board, const ColorChoice& colors);

// Orientation 1 becomes 2; any other value becomes 1.
void FlipBoard(BoardControl& board);

// Moves the control to the top left corner with the size that shows all its parts (its
// minimum size when it has no move grid on show), once it has one.
void ResizeTable(BoardControl& board);

}  // namespace merrowin
