#pragma once
// The chess board control `velmora`: one game shown on the control's pieces, its
// published properties and methods as typed C++ members, its saved properties, and the
// user's gestures. A C++ host that links libvelmora.so may use these members directly;
// a host that opens the library at run time calls the same members by identifier
// through IControl::Invoke (control/shell/dispatch.h).
//
// The control is made on a panel the window system gives it (the control's widget);
// nothing here knows the toolkit behind that panel.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/core/promptscope.h"
#include "control/display/ilayouthost.h"
#include "control/shell/dispatch.h"
#include "control/shell/enums.h"

namespace velmora {

class cgame;
class cgameview;
class ctbl;
class cinteraction;
class cpieces;
class IPanel;
class IToolkit;

// The control's class is velmora::shell::velmora: a class named as its namespace would
// hide the namespace from every header read after it.
namespace shell {

class velmora : public IControl, public ILayoutHost, public IPromptOwner {
public:
    // Starts the control on its panel: starts tracing, makes the pieces, creates the layout
    // table (which reads the screen's twips-per-pixel ratios once, for the whole control)
    // and the game, wires the pieces into the table, initialises the game and sets the
    // game's view to draw it on the table.
    velmora(IToolkit& toolkit, IPanel& control);
    // Ends the control: tracing off, abstraction type atCyber, the game released.
    ~velmora() override;
    velmora(const velmora&) = delete;
    velmora& operator=(const velmora&) = delete;

    // The control was shown: abstraction type atVisual, then a layout.
    void Show();
    // The control was resized: a layout once the game exists.
    void Resize();

    // Published properties.
    std::string Version() const;
    std::int32_t CapturedManSize() const;
    void CapturedManSize(std::int32_t size);
    std::int32_t BoxSquareSize() const;
    void BoxSquareSize(std::int32_t size);
    std::int32_t BoardSquareSize() const;
    void BoardSquareSize(std::int32_t size);
    std::int32_t BackColor() const;
    void BackColor(std::int32_t color);
    bool ShowBoardLabels() const;
    void ShowBoardLabels(bool show);
    bool ShowCapturedMen() const;
    void ShowCapturedMen(bool show);
    std::int32_t LabelColor() const;
    void LabelColor(std::int32_t color);
    std::int32_t BoardColor() const;
    void BoardColor(std::int32_t color);
    std::int32_t HighlightColor() const;
    void HighlightColor(std::int32_t color);
    bool HighlightMoves() const;
    void HighlightMoves(bool highlight);
    // Write only: the component's trace level; 0 switches tracing off.
    void TraceLevel(std::int32_t level);
    bool Enabled() const;
    void Enabled(bool enabled);
    std::int32_t MinHeight() const { return m_minHeight; }
    std::int32_t MinWidth() const { return m_minWidth; }
    // The size, in twips, that shows every part on show side by side. Without the move
    // grid it is the least size; the grid stands against the control's right edge and
    // runs down its height, and the comment box fills what is left below the board, so
    // with them it is the board and its captured men, a gap and the grid across, and the
    // table with a comment box of a few lines down. 0 before the first layout.
    std::int32_t FitWidth() const;
    std::int32_t FitHeight() const;
    std::string ChessFontString() const;
    void ChessFontString(const std::string& fontString);
    std::string ChessFontName() const;
    void ChessFontName(const std::string& fontName);
    std::int32_t BoardOrientation() const;
    void BoardOrientation(std::int32_t orientation);
    // Whether prompts are answered at once and reported instead of waiting for a person
    // (a host without anyone at the screen). Not saved.
    bool Unattended() const { return m_unattended; }
    void Unattended(bool unattended);

    // Published methods.
    // A picture of the board as the control shows it, with or without the captured men;
    // the caller owns it. nullptr when no picture could be made.
    std::shared_ptr<Picture> BoardPicture(bool bIncludeTakenMen);
    void ClearGame();
    void SetStartingPosition();

    // Members for the control's own code and C++ hosts, not on the published interface.
    std::int32_t GameMode() const { return m_gameMode; }
    void GameMode(std::int32_t mode);
    std::int32_t AbstractionType() const;
    void AbstractionType(std::int32_t type);
    std::int32_t CommentFormat() const;
    void CommentFormat(std::int32_t format);
    // Reads a PGN file into the game (0 read, 1 not read, 2 read with errors) or writes
    // the game as one (0 written, 1 not written).
    std::int32_t LoadPGNFile(const std::string& file);
    std::int32_t SavePGNFile(const std::string& file);
    // The plies of the main line, and why the last load could not read all of its file.
    std::int32_t MainLinePlies() const;
    const std::vector<std::string>& LoadErrors() const;

    std::int32_t SaveStandardPGN(const std::string& file);

    // The position on show as FEN. A write sets a position up: in set-up mode on the
    // board as it stands, the moves of the line kept; in the other modes as a new game
    // from that position. Rights and an e.p. square the men do not allow are dropped;
    // malformed text changes nothing.
    std::string FEN() const;
    void FEN(const std::string& fen);
    // The castling rights the men on show allow ("KQkq" ... "-"), and the e.p. squares
    // a double step can just have left for the side to move ("e6 d6", "" for none).
    std::string PossibleCastling() const;
    std::string PossibleEPSquares() const;
    // What is drawn over the board, as text (annotationtext.h): arrows "Ge2e4,Rd1d8" and
    // marked squares "Ya3,Gc3". A move's comment gives them while it is on show; a write
    // while a move is on show goes into its comment. Malformed text changes nothing (the
    // dispatch refuses it with the fault).
    std::string Arrows() const;
    void Arrows(const std::string& arrows);
    std::string MarkedSquares() const;
    void MarkedSquares(const std::string& squares);
    // The last move's two squares, tinted ("e2e4", "" for none); while FollowLastMove is
    // True they are those of the move on show.
    std::string LastMove() const;
    void LastMove(const std::string& move);
    bool FollowLastMove() const;
    void FollowLastMove(bool follow);
    // Whether a king in check is marked on its square.
    bool ShowCheck() const;
    void ShowCheck(bool show);
    // Takes away the arrows, the marked squares and a last move that was given.
    void ClearAnnotations();
    // The colours of the light and dark squares (white and silver by default).
    std::int32_t LightSquareColor() const;
    void LightSquareColor(std::int32_t color);
    std::int32_t DarkSquareColor() const;
    void DarkSquareColor(std::int32_t color);
    // Whether the board's labels and frame and the captured men keep to the squares' size:
    // their own sizes beside men of 18 points, in proportion at any other size.
    bool ScaleWithSquares() const { return m_scaleWithSquares; }
    void ScaleWithSquares(bool scale);

    // Steps through the moves of the line on show, as Home, Up, Down and End do.
    void MoveFirst();
    void MovePrevious();
    void MoveNext();
    void MoveLast();
    // Reports "FEN" as changed when the position on show is not the one last reported,
    // so a host hears of every change however it came: a gesture, a step or a call.
    void NotePosition();

    // The layout table's view of the control.
    std::int32_t ctlWidth() const override;
    std::int32_t ctlHeight() const override;
    void ShrinkTable() override;

    // The owner of the prompts the control raises: answered at once while Unattended.
    bool AnswersPrompts() const override { return m_unattended; }
    void PromptAnswered(const std::string& prompt, const std::string& answer) override;

    // IControl: the members by identifier, the saved properties, the host's handlers.
    Variant Invoke(std::int32_t memberId, InvokeKind kind,
                   const std::vector<Variant>& args) override;
    void InitProperties() override;
    void ReadProperties(IPropertyStore& store) override;
    void WriteProperties(IPropertyStore& store) override;
    void SetEventSink(IEventSink* sink) override { m_sink = sink; }
    void SetPropertyChanged(std::function<void(const std::string&)> report) override;

    // Reports a change by the property's name to the host's handler, if one is set.
    void ReportChange(const std::string& name) { property_changed(name); }
    // Raises BoardChanged to the host's sink, if one is registered.
    void RaiseBoardChanged(std::string& sourceSquare, std::string& sourceMan,
                           std::string& targetSquare, std::string& targetMan);

    cgame& Game() const { return *m_game; }
    // The layout table that shows the game.
    ctbl& Table() const { return *m_table; }
    // The twips per screen pixel, horizontally and vertically, read at start-up.
    int TwipsPerPixelX() const;
    int TwipsPerPixelY() const;
    const cpieces& Pieces() const { return *m_pieces; }

    void SetTrace();
    std::string Module() const { return "velmora"; }

private:
    void init_game_table();
    void init_game();
    void draw_control();
    void redraw_men();
    void redraw_square_colors();
    std::int32_t captured_points() const;
    void property_changed(const std::string& name);
    void forget_tags();

    std::unique_ptr<cpieces> m_pieces;
    std::unique_ptr<ctbl> m_table;
    std::unique_ptr<cgame> m_game;
    std::unique_ptr<cgameview> m_view;
    std::unique_ptr<cinteraction> m_interaction;
    std::int32_t m_gameMode = enumGameMode::gmSetup;
    bool m_highlightMoves = false;
    std::int32_t m_highlightColor = 0;
    std::int32_t m_minWidth = 0;
    std::int32_t m_minHeight = 0;
    bool m_unattended = false;
    bool m_scaleWithSquares = false;
    std::int32_t m_capturedPoints = 0;  // the host's captured-men size while scaling
    IEventSink* m_sink = nullptr;
    std::function<void(const std::string&)> m_propertyChanged;
    std::string m_reportedFen;
    bool m_trace = false;
};

}  // namespace shell
}  // namespace velmora

// The library's entry points (declared for hosts that link libvelmora.so; a host that
// opens it at run time looks them up by these names, typed as in dispatch.h).
extern "C" {
// Makes a new control, a QWidget child of parent (which may be null); nullptr on failure.
QWidget* velmora_create(QWidget* parent);
// The published interface of a control made by velmora_create; nullptr for another widget.
velmora::IControl* velmora_control(QWidget* control);
// Reads a PGN file into a control made by velmora_create: its LoadPGNFile result, 1 for
// another widget.
std::int32_t velmora_load_pgn(QWidget* control, const char* path);
// What the last velmora_load_pgn of that control read; {0, ""} for another widget.
velmora_load_report_t velmora_load_report(QWidget* control);
}

namespace velmora {
// The typed members of a control made by velmora_create; nullptr for another widget.
inline shell::velmora* velmora_of(QWidget* control)
{
    return dynamic_cast<shell::velmora*>(velmora_control(control));
}
}  // namespace velmora
