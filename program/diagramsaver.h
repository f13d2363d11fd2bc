#pragma once
// Saving a diagram, or the game as an animated GIF, from the main window: the file-save
// dialog, the extension rules, the question before replacing a file, and the messages
// that tell the user what happened.
#include <string>

#include "program/boardcontrol.h"
#include "program/controllibrary.h"

class QWidget;

namespace merrowin {

inline constexpr const char* kSaveTitle = "Save Chess Diagram File";
inline constexpr const char* kSaveFilter = "Must be BMP, GIF, JPG or PNG (*.bmp *.gif *.jpg *.png)";
inline constexpr const char* kSaveFileName = "diagram.png";
inline constexpr const char* kSaveCancelled = "File-save cancelled.";
inline constexpr const char* kBadExtension = "File extension must be either 'BMP', 'GIF', 'JPG' or 'PNG'.";
inline constexpr const char* kDiagramSaved = "Diagram saved.";

inline constexpr const char* kExportTitle = "Export Game as GIF";
inline constexpr const char* kExportFilter = "Animated GIF (*.gif)";
inline constexpr const char* kExportFileName = "game.gif";
inline constexpr const char* kExportExtension = "File extension must be 'GIF'.";
inline constexpr const char* kGameExported = "Game exported.";

// Asks for a path and saves the board there; true when a file was written. firstDirectory
// is offered when no last save directory is stored.
bool SaveDiagram(BoardControl& board, QWidget* parent, const std::string& firstDirectory);

// Asks for a .gif path and writes the board's game there, from its first ply to its last,
// as --animate draws it: one frame for each ply with its move tinted, at the board's square
// size, labels, captured men, orientation and colours. A second control made through
// entry draws the frames, so the window's board stays as it is. True when written.
bool ExportGameGif(const ControlEntryPoints& entry, BoardControl& board, QWidget* parent,
                   const std::string& firstDirectory);

}  // namespace merrowin
