#pragma once
// The layout table: the one object that knows every visible piece of the control. It owns
// the chess font and the five display components, and the control hands it the panels,
// labels, grid and text box those components drive.
#include <cstdint>
#include <memory>
#include <string>

namespace velmora {

class cgame;
class cchessfont;
class ctblboard;
class ctblbox;
class ctblcaptured;
class ctblcomments;
class ctblgrid;
class IPanel;

class ctbl {
public:
    ctbl();
    ~ctbl();
    ctbl(const ctbl&) = delete;
    ctbl& operator=(const ctbl&) = delete;

    // Binds the table to its game and creates the five components, each set up with this
    // table. Called once, by the game, right after it creates the table.
    void Initialize(cgame* game);

    cgame* Game() const { return m_game; }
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

    // The display switches and the orientation, as the control and the game set them.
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

    // Refreshes the trace flag from the trace level and passes it to the board, comment,
    // captured-men and box components once they exist.
    void SetTrace();
    std::string Module() const { return "ctbl"; }

private:
    cgame* m_game = nullptr;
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
    bool m_initialized = false;
    bool m_trace = false;
};

}  // namespace velmora
