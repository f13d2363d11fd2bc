#pragma once
// One board control on a hidden window, set up as the main window sets up its own, that
// draws diagrams: the command line's --out and --batch, and each request of the service.
#include <QWidget>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/imagewriter.h"
#include "program/boardcontrol.h"
#include "program/diagramwriter.h"
#include "program/memoryfile.h"
#include "program/themes.h"

namespace merrowin {

// What a diagram shows beyond the settings file.
struct DiagramLook {
    int squareSize = 0;     // points; 0 keeps the settings' size
    bool flip = false;      // turns the settings' orientation over
    bool labels = true;
    bool captured = true;
    std::string colors;     // a theme or LIGHT,DARK; empty keeps the settings' colours
};

// What is drawn over a diagram's board.
struct DiagramMarks {
    std::string arrows;     // "Ge2e4,Rd1d8"
    std::string squares;    // "Ya3,c3"
    std::string lastMove;   // "e2e4", "auto" for the move on show, "" for none
    bool check = false;
};

// What showing a position of a game came to.
enum class GameShown {
    Shown,    // the position asked for is on the board
    NotRead,  // the game could not be read at all
    NotThere  // the game has no such position, or it lies past what could not be read
};

// No one answers the prompts of a board that only draws: its control answers them at once
// and they are kept here, with the warnings about the settings file, for the caller to
// report with the input that raised them.
class DiagramBoard {
public:
    DiagramBoard(const ControlEntryPoints& entry, const DiagramLook& look);

    // Sets the position of a FEN text; false with a reason when the control cannot take it.
    bool SetFen(const std::string& fen, std::string& error);
    // Loads a game from a file and shows the position after ply half-moves (the last one
    // when ply < 0). A game read only in part still shows the positions before what could
    // not be read; why the rest was not read goes to notes.
    GameShown SetGame(const std::string& path, int ply, std::string& error, std::vector<std::string>& notes);
    // The same for the text of a game.
    GameShown SetGameText(const std::string& pgn, int ply, std::string& error, std::vector<std::string>& notes);

    // The texts of the prompts the control answered since the last call, oldest first.
    std::vector<std::string> TakePrompts() { return std::exchange(m_prompts, {}); }
    // Has each prompt the control answers reported to report as it comes instead.
    void ReportPrompts(std::function<void(const std::string&)> report) { m_report = std::move(report); }
    // Why settings of the settings file were not taken as they stand.
    const std::vector<std::string>& SettingsWarnings() const { return m_settingsWarnings; }
    // Shows the game's next position (the next ply of the line on show).
    void StepForward() { press(Qt::Key_Down); }

    // Draws these marks over the board from now on; false with a reason for text the
    // control refuses.
    bool Mark(const DiagramMarks& marks, std::string& error);
    // Takes every mark away, a game's comments' too, until the next position is shown.
    void ClearMarks();
    // Gives the board a theme or LIGHT,DARK colours; "" gives back those it started with.
    // Captured men stay as they are. False with a reason for text that names no colours.
    bool SetColors(const std::string& colors, std::string& error);
    // 1: white at the bottom, 2: black at the bottom. Each change lays the control out again.
    void SetOrientation(int orientation);
    void ShowLabels(bool show);
    void ShowCaptured(bool show);

    // The board's picture as it stands, at size; null with a reason.
    QImage Picture(DiagramSize size, std::string& error);
    // Encodes the board as it stands.
    bool Encode(DiagramFormat format, DiagramSize size, QByteArray& bytes, std::string& error);
    // Writes the board to path. A pixel picture at its own size is taken here and encoded
    // and written on another thread, so the next position can be set up meanwhile; the
    // result comes when the write is done. Other pictures need the control itself and are
    // drawn and written at once.
    std::future<velmora::WriteResult> Write(const std::string& path, DiagramSize size);

    bool CanLoadPositions() const { return m_board.CanLoadPgn(); }
    BoardControl& Board() { return m_board; }

private:
    bool load(const std::string& path, const std::string& what, std::string& error);
    GameShown show_game(const std::string& path, const std::string& what, int ply, std::string& error,
                        std::vector<std::string>& notes);
    void show_ply(int ply);
    void fit();
    void press(Qt::Key key);

    QWidget m_host;
    BoardControl m_board;
    MemoryFile m_text;
    std::vector<std::string> m_prompts;
    std::function<void(const std::string&)> m_report;
    std::vector<std::string> m_settingsWarnings;
    ColorChoice m_ownColors;  // the squares', frame's and labels' colours it started with
    std::int32_t m_ownFrame = 0, m_ownLabels = 0;
};

}  // namespace merrowin
