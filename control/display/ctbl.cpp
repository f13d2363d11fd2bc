#include "control/display/ctbl.h"

#include <algorithm>

#include "control/core/cdebug.h"
#include "control/core/igrid.h"
#include "control/core/ilabel.h"
#include "control/core/ipanel.h"
#include "control/core/itextbox.h"
#include "control/core/itoolkit.h"
#include "control/core/procedure.h"
#include "control/display/cchessfont.h"
#include "control/display/ctblboard.h"
#include "control/display/ctblbox.h"
#include "control/display/ctblcaptured.h"
#include "control/display/ctblcomments.h"
#include "control/display/ctblgrid.h"
#include "control/display/ilayouthost.h"
#include "control/game/gamemodes.h"

namespace velmora {

namespace {

// Gets a component, or fails when the table has not created it yet.
template <typename T>
T& component(const std::unique_ptr<T>& owned)
{
    if (!owned)
        throw run_time_error("the layout table is not initialised");
    return *owned;
}

// Gets a wired piece, or fails when the control has not handed it over yet.
template <typename T>
T& wired(T* piece)
{
    if (!piece)
        throw run_time_error("a piece of the control is not wired yet");
    return *piece;
}

int bottom_of(const IVisual& piece) { return piece.Top() + piece.Height(); }

// The comment box is left where it is when the space for it is this small or smaller.
constexpr int kMinCommentTwips = 5;
// The gap between the board (or the lower captured men) and the comment box.
constexpr int kCommentGapPixels = 3;

}  // namespace

ctbl::ctbl()
    : m_chessFont(std::make_unique<cchessfont>()),
      m_twipsPerPixelX(Toolkit().TwipsPerPixelX()),
      m_twipsPerPixelY(Toolkit().TwipsPerPixelY()),
      m_trace(TracingOn())
{
}

ctbl::~ctbl() = default;

// Creates the components in the order board, captured men, box, comments, grid, each
// set up with this table.
void ctbl::Initialize()
{
    run_void(m_trace, "ctbl", "Initialize", [&] {
        m_board = std::make_unique<ctblboard>();
        m_board->Setup(this);
        m_taken = std::make_unique<ctblcaptured>();
        m_taken->Setup(this);
        m_box = std::make_unique<ctblbox>();
        m_box->Setup(this);
        m_comments = std::make_unique<ctblcomments>();
        m_comments->Setup(this);
        m_grid = std::make_unique<ctblgrid>();
        m_grid->Setup(this);
        m_initialized = true;
    });
}

ctblboard& ctbl::TblBoard() const { return component(m_board); }
ctblcaptured& ctbl::TblTaken() const { return component(m_taken); }
ctblbox& ctbl::TblBox() const { return component(m_box); }
ctblcomments& ctbl::TblComments() const { return component(m_comments); }
ctblgrid& ctbl::TblGrid() const { return component(m_grid); }

void ctbl::kBoard(IPanel* panel)
{
    run_void(m_trace, "ctbl", "Let_kBoard", [&] { m_table = panel; });
}

void ctbl::GameMode(std::int32_t mode)
{
    run_void(m_trace, "ctbl", "Let_GameMode", [&] {
        m_gameMode = mode;
        if (mode == enumGameMode::gmSetup) {
            ShowMoveGrid(false);
            ShowChessBox(true);
        } else if (mode == enumGameMode::gmPlay) {
            ShowMoveGrid(true);
            ShowChessBox(false);
        }
        DrawControl();
    }, mode);
}

void ctbl::Orientation(std::int32_t orientation)
{
    run_void(m_trace, "ctbl", "Let_Orientation", [&] {
        if (orientation == m_orientation)
            return;
        m_orientation = orientation;
        DrawControl();
    }, orientation);
}

void ctbl::ShowBoardLabels(bool show)
{
    run_void(m_trace, "ctbl", "Let_ShowBoardLabels", [&] {
        m_showBoardLabels = show;
        DrawControl();
    }, show);
}

void ctbl::ShowCapturedMen(bool show)
{
    run_void(m_trace, "ctbl", "Let_ShowCapturedMen", [&] {
        m_showCapturedMen = show;
        DrawControl();
    }, show);
}

void ctbl::ShowChessBox(bool show)
{
    run_void(m_trace, "ctbl", "Let_ShowChessBox", [&] {
        m_showChessBox = show;
        DrawControl();
    }, show);
}

void ctbl::ShowMoveGrid(bool show)
{
    run_void(m_trace, "ctbl", "Let_ShowMoveGrid", [&] {
        m_showMoveGrid = show;
        DrawControl();
    }, show);
}

void ctbl::CommentFormat(std::int32_t format)
{
    run_void(m_trace, "ctbl", "Let_CommentFormat", [&] {
        m_commentFormat = format;
        DrawControl();
    }, format);
}

std::int32_t ctbl::EffectiveCommentFormat() const
{
    return m_gameMode == enumGameMode::gmSetup ? 0 : m_commentFormat;
}

ILabel* ctbl::UpperTakenLabel() const { return TblTaken().kTakenLabel(m_orientation == 1 ? 0 : 1); }

ILabel* ctbl::LowerTakenLabel() const { return TblTaken().kTakenLabel(m_orientation == 1 ? 1 : 0); }

// Lays out from the top down: the upper captured men, the board, the lower captured
// men, the box beside the board; then the grid against the right edge and the comment
// box below everything; last the control fits the table panel.
void ctbl::DrawControl()
{
    run_void(m_trace, "ctbl", "DrawControl", [&] {
        const std::int32_t format = EffectiveCommentFormat();
        show_board_labels();
        const int boardTop = place_upper_taken();
        IPanel& board = wired(TblBoard().kBoard());
        board.Move(0, boardTop, board.Width(), board.Height());
        TblBoard().DrawControls();
        const int boardWidth = board.Width();
        const int boardHeight = board.Height();
        place_lower_taken(boardTop + boardHeight);
        place_box(boardTop, boardWidth, boardHeight);
        TblGrid().DrawGrid();
        if (m_showMoveGrid) {
            const IGrid& grid = wired(TblGrid().kMoveGrid());
            m_tableWidth = static_cast<float>(grid.Left() + grid.Width());
        }
        place_comment_box(format, boardTop + boardHeight);
        host().ShrinkTable();
    });
}

void ctbl::show_board_labels()
{
    for (int k = 0; k < ctblboard::kLabelCount; ++k) {
        wired(TblBoard().kRankLabel(k)).Visible(m_showBoardLabels);
        wired(TblBoard().kFileLabel(k)).Visible(m_showBoardLabels);
    }
}

// Gets the board's top: below the upper captured men when they are shown, else 0.
int ctbl::place_upper_taken()
{
    ILabel& upper = wired(UpperTakenLabel());
    if (!m_showCapturedMen) {
        upper.Visible(false);
        return 0;
    }
    upper.Move(0, 0, upper.Width(), upper.Height());
    upper.Visible(true);
    return upper.Height();
}

void ctbl::place_lower_taken(int top)
{
    ILabel& lower = wired(LowerTakenLabel());
    if (!m_showCapturedMen) {
        lower.Visible(false);
        m_tableHeight = static_cast<float>(top);
        return;
    }
    lower.Move(0, top, lower.Width(), lower.Height());
    lower.Visible(true);
    m_tableHeight = static_cast<float>(top + lower.Height());
}

// The box stands against the board's right edge, centred on it. A box taller than the
// board would stick out of the table panel and lose men at both ends, so it then starts
// at the panel's top and the table grows to hold it.
void ctbl::place_box(int boardTop, int boardWidth, int boardHeight)
{
    IPanel& box = wired(TblBox().kBox());
    if (!m_showChessBox) {
        box.Visible(false);
        m_tableWidth = static_cast<float>(boardWidth);
        return;
    }
    const int top = std::max(0, boardTop + (boardHeight - box.Height()) / 2);
    box.Move(boardWidth, top, box.Width(), box.Height());
    box.Visible(true);
    m_tableWidth = static_cast<float>(boardWidth + box.Width());
    m_tableHeight = std::max(m_tableHeight, static_cast<float>(top + box.Height()));
}

// Normal comments fill the space left of the grid, wide ones the control's width; both
// run from just below the board and its captured men to the control's bottom. A box
// that would be hardly there keeps its last place but is shown all the same.
void ctbl::place_comment_box(std::int32_t format, int boardBottom)
{
    ITextBox& comment = wired(TblComments().kComment());
    int width = 0;
    if (format == 1)
        width = wired(TblGrid().kMoveGrid()).Left();
    else if (format == 2)
        width = host().ctlWidth();
    if (format < 1) {
        comment.Visible(false);
        return;
    }
    int top = m_showCapturedMen ? bottom_of(wired(LowerTakenLabel())) : boardBottom;
    top += kCommentGapPixels * m_twipsPerPixelX;
    const int height = host().ctlHeight() - top;
    if (width > kMinCommentTwips && height > kMinCommentTwips)
        comment.Move(0, top, width, height);
    comment.Visible(true);
}

ILayoutHost& ctbl::host() const
{
    if (!m_host)
        throw run_time_error("the layout table has no control to lay out");
    return *m_host;
}

// The grid component, the square components and the chess font keep the flag they took
// when they were made.
void ctbl::SetTrace()
{
    m_trace = TracingOn();
    if (!m_initialized)
        return;
    m_board->SetTrace();
    m_comments->SetTrace();
    m_taken->SetTrace();
    m_box->SetTrace();
}

}  // namespace velmora
