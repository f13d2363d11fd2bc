#pragma once
// The main window "Tarnwick": one board control in a scrolling client area, the menus,
// the set-up position's facts beside the board, the settings applied at start and kept
// at the end, and the window's placement. Games and positions come in through File >
// Open, the clipboard and drops, and go out as diagrams, FEN and PGN.
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <memory>
#include <string>

#include "program/boardcontrol.h"
#include "program/mainmenu.h"

class QScrollArea;

namespace merrowin {

class fOptions;
class GameIO;
class PositionFacts;
class SetupUndo;
enum class Taken;

class fMain : public QMainWindow {
    Q_OBJECT
public:
    // Makes the control through the library's entry points and loads the window: its
    // placement, the control's design settings and the stored settings. firstDirectory is
    // offered for the first diagram saved and the first game opened.
    fMain(const ControlEntryPoints& entry, std::string firstDirectory, QWidget* parent = nullptr);
    ~fMain() override;

    BoardControl& Board() { return *m_board; }
    GameIO& Games() { return *m_games; }
    SetupUndo& Undo() { return *m_undo; }
    const MainMenu& Menu() const { return m_menu; }
    PositionFacts& Facts() { return *m_facts; }

    // Sizes the control to its least size, places the facts beside it and, when that
    // changes what the window shows, fits the window to it.
    void ResizeTable();

    void SaveDiagram();
    void ExportGameGif();
    void ShowOptions();
    void CopyDiagram();
    void Paste();
    // Play mode (the move grid and the comment box) or set-up mode (the box of men and
    // the position's facts).
    void PlayMoves(bool play);

    // The window's state as the settings file writes it: 0 normal, 1 minimised, 2 maximised.
    int PlacementState() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void connect_menus();
    void fill_recent_menu();
    void load_placement();
    void remember_normal_bounds();
    void save_settings();
    void control_changed(const std::string& name);
    void show_facts();
    void took(Taken taken);
    // Runs a set-up change of the program's own under an undo step's name.
    void setup_change(const QString& name, const std::function<void()>& change);
    void place_client();
    void fit_window();

    ControlEntryPoints m_entry;  // a second control draws an exported game's frames
    std::unique_ptr<BoardControl> m_board;
    std::unique_ptr<SetupUndo> m_undo;
    std::unique_ptr<GameIO> m_games;
    MainMenu m_menu;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_client = nullptr;
    PositionFacts* m_facts = nullptr;
    QSize m_content;  // what the client area shows, at the last fit
    std::string m_firstDirectory;
    QRect m_normal;  // the last normal bounds, in pixels: frame position, client size
    QPointer<fOptions> m_options;
};

// The first directory offered for saving: the user's Pictures folder, else the home folder.
std::string FirstSaveDirectory();

}  // namespace merrowin
