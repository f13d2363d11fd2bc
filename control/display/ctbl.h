#pragma once
// The layout table: the one object that knows every visible piece of the control. It owns
// the chess font and the five display components, and the control hands it the panels,
// labels, grid and text box those components drive, and lays them all out. What the
// pieces show of the game is drawn by the game's view (cgameview) through the components.
//
// All places and sizes are twips. The table panel sits at the control's top-left corner,
// so a place inside it is also a place in the control; the grid and the comment box are
// children of the control and are placed in its coordinates.
#include <cstdint>
#include <memory>
#include <string>

namespace velmora {

class cchessfont;
class ctblboard;
class ctblbox;
class ctblcaptured;
class ctblcomments;
class ctblgrid;
class ILabel;
class ILayoutHost;
class IPanel;

class ctbl {
public:
    ctbl();
    ~ctbl();
    ctbl(const ctbl&) = delete;
    ctbl& operator=(const ctbl&) = delete;

    // Creates the five components, each set up with this table. Called once, by the
    // control, right after it creates the table.
    void Initialize();

    // The control that holds the table: it gives the layout the control's size and fits
    // the table panel around what was laid out. Until the control hands itself over a
    // layout stops at its first need of the control.
    ILayoutHost* LayoutHost() const { return m_host; }
    void LayoutHost(ILayoutHost* host) { m_host = host; }

    // The screen's twips per pixel, read when the table (and so the control) was made.
    int TwipsPerPixelX() const { return m_twipsPerPixelX; }
    int TwipsPerPixelY() const { return m_twipsPerPixelY; }

    cchessfont& ChessFont() { return *m_chessFont; }
    const cchessfont& ChessFont() const { return *m_chessFont; }

    // The components; a run_time_error before Initialize has created them.
    ctblboard& TblBoard() const;
    ctblcaptured& TblTaken() const;
    ctblbox& TblBox() const;
    ctblcomments& TblComments() const;
    ctblgrid& TblGrid() const;

    // The table panel. Its write accessor carries the name kBoard, as the control calls it.
    IPanel* kTable() const { return m_table; }
    void kBoard(IPanel* panel);

    // The game mode the layout follows. Set-up mode shows the box of men and hides the
    // grid, play mode the reverse; the locked mode keeps whichever layout it finds. Every
    // write lays the control out again, as the comment box follows the mode too.
    std::int32_t GameMode() const { return m_gameMode; }
    void GameMode(std::int32_t mode);
    // The display switches and the orientation, as the control and the game set them.
    // Writing a switch always lays the control out again, also with the value it holds;
    // writing the orientation lays out only when it changes.
    std::int32_t Orientation() const { return m_orientation; }
    void Orientation(std::int32_t orientation);
    bool ShowBoardLabels() const { return m_showBoardLabels; }
    void ShowBoardLabels(bool show);
    bool ShowCapturedMen() const { return m_showCapturedMen; }
    void ShowCapturedMen(bool show);
    bool ShowChessBox() const { return m_showChessBox; }
    void ShowChessBox(bool show);
    bool ShowMoveGrid() const { return m_showMoveGrid; }
    void ShowMoveGrid(bool show);
    std::int32_t CommentFormat() const { return m_commentFormat; }
    void CommentFormat(std::int32_t format);
    // The comment format the layout follows: none in set-up mode, whatever is stored.
    std::int32_t EffectiveCommentFormat() const;

    // The captured-men labels above and below the board: the men a side has lost are
    // shown at the opponent's edge, so with White at the bottom White's label is on top.
    ILabel* UpperTakenLabel() const;
    ILabel* LowerTakenLabel() const;

    // Places the board, the captured men, the box, the grid and the comment box by the
    // switches and the orientation, works out TableWidth and TableHeight, and has the
    // control fit the table panel to them. An error (a piece not wired yet, no host)
    // ends the layout where it is; what was placed stays placed.
    void DrawControl();
    // The size of what the last layout placed in the table panel.
    float TableWidth() const { return m_tableWidth; }
    float TableHeight() const { return m_tableHeight; }

    // Refreshes the trace flag from the trace level and passes it to the board, comment,
    // captured-men and box components once they exist.
    void SetTrace();
    std::string Module() const { return "ctbl"; }

private:
    void show_board_labels();
    int place_upper_taken();
    void place_lower_taken(int top);
    void place_box(int boardTop, int boardWidth, int boardHeight);
    void place_comment_box(std::int32_t format, int boardBottom);
    ILayoutHost& host() const;

    ILayoutHost* m_host = nullptr;
    std::int32_t m_gameMode = 0;
    std::unique_ptr<cchessfont> m_chessFont;
    std::unique_ptr<ctblboard> m_board;
    std::unique_ptr<ctblcaptured> m_taken;
    std::unique_ptr<ctblbox> m_box;
    std::unique_ptr<ctblcomments> m_comments;
    std::unique_ptr<ctblgrid> m_grid;
    IPanel* m_table = nullptr;
    std::int32_t m_orientation = 1;
    bool m_showBoardLabels = false;
    bool m_showCapturedMen = false;
    bool m_showChessBox = false;
    bool m_showMoveGrid = false;
    std::int32_t m_commentFormat = 0;
    float m_tableWidth = 0;
    float m_tableHeight = 0;
    int m_twipsPerPixelX = 15;
    int m_twipsPerPixelY = 15;
    bool m_initialized = false;
    bool m_trace = false;
};

}  // namespace velmora
