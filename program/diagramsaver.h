#pragma once
// Saving a diagram from the main window: the file-save dialog, the extension rules, the
// question before replacing a file, and the messages that tell the user what happened.
#include <string>

#include "program/boardcontrol.h"

class QWidget;

namespace merrowin {

inline constexpr const char* kSaveTitle = "Save Chess Diagram File";
inline constexpr const char* kSaveFilter = "Must be BMP, GIF, JPG or PNG (*.bmp *.gif *.jpg *.png)";
inline constexpr const char* kSaveFileName = "diagram.png";
inline constexpr const char* kSaveCancelled = "File-save cancelled.";
inline constexpr const char* kBadExtension = "File extension must be either 'BMP', 'GIF', 'JPG' or 'PNG'.";
inline constexpr const char* kDiagramSaved = "Diagram saved.";

// Asks for a path and saves the board there; true when a file was written. firstDirectory
// is offered when no last save directory is stored.
bool SaveDiagram(BoardControl& board, QWidget* parent, const std::string& firstDirectory);

}  // namespace merrowin
