#include "control/display/ctbl.h"

#include "control/core/cdebug.h"
#include "control/core/procedure.h"
#include "control/display/cchessfont.h"
#include "control/display/ctblboard.h"
#include "control/display/ctblbox.h"
#include "control/display/ctblcaptured.h"
#include "control/display/ctblcomments.h"
#include "control/display/ctblgrid.h"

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

}  // namespace

ctbl::ctbl() : m_chessFont(std::make_unique<cchessfont>()), m_trace(TracingOn()) {}

ctbl::~ctbl() = default;

// Binds the table to its game and creates the components in the order board, captured
// men, box, comments, grid, each set up with this table.
void ctbl::Initialize(cgame* game)
{
    run_void(m_trace, "ctbl", "Initialize", [&] {
        m_game = game;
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

void ctbl::Orientation(std::int32_t orientation)
{
    run_void(m_trace, "ctbl", "Let_Orientation", [&] { m_orientation = orientation; },
             orientation);
}

void ctbl::ShowBoardLabels(bool show)
{
    run_void(m_trace, "ctbl", "Let_ShowBoardLabels", [&] { m_showBoardLabels = show; }, show);
}

void ctbl::ShowCapturedMen(bool show)
{
    run_void(m_trace, "ctbl", "Let_ShowCapturedMen", [&] { m_showCapturedMen = show; }, show);
}

void ctbl::ShowChessBox(bool show)
{
    run_void(m_trace, "ctbl", "Let_ShowChessBox", [&] { m_showChessBox = show; }, show);
}

void ctbl::ShowMoveGrid(bool show)
{
    run_void(m_trace, "ctbl", "Let_ShowMoveGrid", [&] { m_showMoveGrid = show; }, show);
}

void ctbl::CommentFormat(std::int32_t format)
{
    run_void(m_trace, "ctbl", "Let_CommentFormat", [&] { m_commentFormat = format; }, format);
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
