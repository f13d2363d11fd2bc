/*
 * Builds the main window's menu bar and returns a pointer to each item it made, so the window can
 * connect them. Each item gets an object name, a caption whose "&" marks its access key, and,
 * where given, a shortcut; menus and actions are parented to the bar or their menu. Undo and Redo
 * come from the undo stack, which keeps their enabled state and text in step with it.
 */
#include "program/mainmenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace merrowin {

namespace {

// The default empty key sequence leaves an item with no shortcut.
QAction* add_item(QMenu* menu, const char* name, const char* caption, const QKeySequence& keys = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(keys);
    return action;
}

QMenu* add_menu(QMenuBar* bar, const char* name, const char* caption)
{
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

}  // namespace

MainMenu BuildMainMenu(QMenuBar* bar, QUndoStack& undo)
{
    MainMenu m;
    QMenu* file = add_menu(bar, "mnuF", "&File");
    m.open = add_item(file, "mnuFO", "&Open...", QKeySequence::Open);
    // The Recent submenu starts empty; it is returned so the window can fill it.
    m.recent = file->addMenu("&Recent");
    m.recent->setObjectName("mnuFR");
    file->addSeparator();
    m.saveDiagram = add_item(file, "mnuFS", "&Save diagram", QKeySequence::Save);
    m.saveGame = add_item(file, "mnuFG", "Save &Game...", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m.exportGif = add_item(file, "mnuFE", "&Export Game as GIF...");
    file->addSeparator();
    m.exit = add_item(file, "mnuFX", "E&xit", QKeySequence::Quit);

    QMenu* edit = add_menu(bar, "mnuE", "&Edit");
    // Creating the action with edit as its parent does not put it in the menu, so both actions are
    // added by hand below.
    m.undo = undo.createUndoAction(edit, "&Undo");
    m.undo->setObjectName("mnuEU");
    m.undo->setShortcut(QKeySequence::Undo);
    m.redo = undo.createRedoAction(edit, "&Redo");
    m.redo->setObjectName("mnuER");
    // Redo gets Ctrl+Shift+Z itself rather than the platform's standard Redo keys.
    m.redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    edit->addAction(m.undo);
    edit->addAction(m.redo);
    edit->addSeparator();
    m.copyDiagram = add_item(edit, "mnuEC", "&Copy Diagram", QKeySequence::Copy);
    m.copyFen = add_item(edit, "mnuEF", "Copy &FEN", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m.paste = add_item(edit, "mnuEP", "&Paste", QKeySequence::Paste);
    edit->addSeparator();
    m.clearAnnotations = add_item(edit, "mnuEA", "Clear &Annotations");

    QMenu* board = add_menu(bar, "mnuB", "&Board");
    m.clear = add_item(board, "mnuBC", "&Clear");
    m.start = add_item(board, "mnuBS", "&Starting position");
    m.flip = add_item(board, "mnuBF", "&Flip");
    board->addSeparator();
    m.play = add_item(board, "mnuBP", "&Play Moves");
    m.play->setCheckable(true);
    board->addSeparator();
    m.first = add_item(board, "mnuBH", "First Position", QKeySequence(Qt::Key_Home));
    m.previous = add_item(board, "mnuBL", "Previous Move", QKeySequence(Qt::Key_Left));
    m.next = add_item(board, "mnuBR", "Next Move", QKeySequence(Qt::Key_Right));
    m.last = add_item(board, "mnuBE", "Last Move", QKeySequence(Qt::Key_End));

    // Options is an action directly on the menu bar with no menu under it, so choosing it triggers
    // it at once.
    m.options = bar->addAction("&Options");
    m.options->setObjectName("mnuO");
    return m;
}

}  // namespace merrowin
