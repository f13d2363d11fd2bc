#pragma once
// The main window's menus, in order: File, Edit, Board and Options, each item with its
// name, caption and the platform's standard keys, shown in the menu. The window connects
// the items to what they do.
#include <QKeySequence>

class QAction;
class QMenu;
class QMenuBar;
class QUndoStack;

namespace merrowin {

struct MainMenu {
    QAction* open = nullptr;
    QMenu* recent = nullptr;
    QAction* saveDiagram = nullptr;
    QAction* saveGame = nullptr;
    QAction* exportGif = nullptr;  // the game as an animated GIF
    QAction* exit = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* copyDiagram = nullptr;
    QAction* copyFen = nullptr;
    QAction* paste = nullptr;
    QAction* clearAnnotations = nullptr;  // the arrows and marked squares over the board
    QAction* clear = nullptr;
    QAction* start = nullptr;
    QAction* flip = nullptr;
    QAction* play = nullptr;  // checked in play mode
    QAction* first = nullptr;
    QAction* previous = nullptr;
    QAction* next = nullptr;
    QAction* last = nullptr;
    QAction* options = nullptr;
};

// Fills the menu bar; Undo and Redo are the undo stack's own items.
MainMenu BuildMainMenu(QMenuBar* bar, QUndoStack& undo);

}  // namespace merrowin
