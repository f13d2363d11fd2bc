#include "control/shell/velmora.h"

#include <algorithm>
#include <cmath>

#include "control/core/cdebug.h"
#include "control/core/itoolkit.h"
#include "control/core/bstatic.h"
#include "control/core/procedure.h"
#include "control/display/cchessfont.h"
#include "control/display/cdiagram.h"
#include "control/display/cgameview.h"
#include "control/display/ctbl.h"
#include "control/display/ctblboard.h"
#include "control/display/ctblbox.h"
#include "control/display/ctblcaptured.h"
#include "control/display/ctblcomments.h"
#include "control/display/ctblgrid.h"
#include "control/display/ctblsquare.h"
#include "control/core/ilabel.h"
#include "control/chess/setupfacts.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/game/cpgnfile.h"
#include "control/movelist/cmovelist.h"
#include "control/notation/annotationtext.h"
#include "control/notation/cpgnheader.h"
#include "control/notation/fen.h"
#include "control/shell/cdispatch.h"
#include "control/shell/cinteraction.h"
#include "control/shell/cpieces.h"
#include "control/shell/csavedproperties.h"
#include "control/shell/cshownposition.h"

namespace velmora::shell {

namespace {

// What the fitting size leaves between the board and the move grid, in pixels; the
// comment box's height in it, in twips (a few lines); the grid's least rows, its header
// row included.
constexpr int kFitGapPixels = 8;
constexpr int kFitCommentTwips = 1200;
constexpr int kFitGridRows = 9;

int right_of(const IVisual* piece) { return piece && piece->Visible() ? piece->Left() + piece->Width() : 0; }

}  // namespace

velmora::velmora(IToolkit& toolkit, IPanel& control)
{
    init_debug();
    m_trace = TracingOn();
    run_void(m_trace, "velmora", "UserControl_Initialize", [&] {
        m_pieces = std::make_unique<cpieces>(toolkit, control);
        m_table = std::make_unique<ctbl>();
        m_table->Initialize();
        m_game = std::make_unique<cgame>();
        m_interaction = std::make_unique<cinteraction>(*this, *m_pieces);
        init_game_table();
        init_game();
        m_interaction->Attach();
        m_reportedFen = FEN();
    });
}

// Tearing down is not traced. The view lets go of the game first; the game and the table
// go before the pieces the table draws on; the pieces go before the handlers they call,
// since a focused piece still reports losing the focus as it goes.
velmora::~velmora()
{
    ::velmora::TraceLevel(0);
    SetTrace();
    AbstractionType(enumAbstractionType::atCyber);
    m_view.reset();
    m_game.reset();
    m_table.reset();
    if (m_pieces)
        m_pieces->control().OnKeyDown(nullptr);
    m_pieces.reset();
    m_interaction.reset();
}

void velmora::init_game_table()
{
    run_void(m_trace, "velmora", "init_game_table", [&] {
        ctbl& table = *m_table;
        cpieces& pieces = *m_pieces;
        table.kBoard(&pieces.kTable());
        table.TblBoard().kBoard(&pieces.kBoard());
        for (int i = 0; i < ctblboard::kSquareCount; ++i)
            table.TblBoard().TblSquare(i).kBoardSquare(&pieces.kSquareLabel().Load(i));
        for (int k = 0; k < ctblboard::kLabelCount; ++k) {
            table.TblBoard().kRankLabel(k, &pieces.kRankLabel().Load(k));
            table.TblBoard().kFileLabel(k, &pieces.kFileLabel().Load(k));
        }
        for (int i = 0; i < 2; ++i)
            table.TblTaken().kTakenLabel(i, &pieces.kTakenLabel().Load(i));
        table.TblComments().kCommentText(&pieces.kComment());
        table.TblBox().kBox(&pieces.kBox());
        for (int i = 0; i < ctblbox::kSquareCount; ++i)
            table.TblBox().kBoxSquare(i, &pieces.kBoxLabel().Load(i));
        table.TblGrid().kMoveGrid(&pieces.kMoveGrid());
    });
}

void velmora::init_game()
{
    run_void(m_trace, "velmora", "init_game", [&] {
        m_table->LayoutHost(this);
        m_game->Initialize();
        m_view = std::make_unique<cgameview>(*m_game, *m_table);
        IGrid& grid = m_pieces->kMoveGrid();
        grid.Row(0);
        grid.Col(0);
    });
}

void velmora::Show()
{
    run_void(m_trace, "velmora", "UserControl_Show", [&] {
        AbstractionType(enumAbstractionType::atVisual);
        draw_control();
    });
}

void velmora::Resize()
{
    run_void(m_trace, "velmora", "UserControl_Resize", [&] {
        if (m_game)
            draw_control();
    });
}

void velmora::draw_control() { m_table->DrawControl(); }

std::string velmora::Arrows() const
{
    return run<std::string>(m_trace, "velmora", "Get_Arrows", "",
                            [&](std::string& text) { text = make_arrows(m_view->Annotated().arrows); });
}

void velmora::Arrows(const std::string& arrows)
{
    run_void(m_trace, "velmora", "Let_Arrows", [&] {
        std::string error;
        const auto parsed = parse_arrows(arrows, error);
        if (!parsed)
            throw run_time_error("annotation text that cannot be read");
        Annotations annotations = m_view->Annotated();
        annotations.arrows = *parsed;
        m_view->Annotate(annotations);
    }, arrows);
}

std::string velmora::MarkedSquares() const
{
    return run<std::string>(m_trace, "velmora", "Get_MarkedSquares", "",
                            [&](std::string& text) { text = make_marked_squares(m_view->Annotated().squares); });
}

void velmora::MarkedSquares(const std::string& squares)
{
    run_void(m_trace, "velmora", "Let_MarkedSquares", [&] {
        std::string error;
        const auto parsed = parse_marked_squares(squares, error);
        if (!parsed)
            throw run_time_error("annotation text that cannot be read");
        Annotations annotations = m_view->Annotated();
        annotations.squares = *parsed;
        m_view->Annotate(annotations);
    }, squares);
}

std::string velmora::LastMove() const
{
    return run<std::string>(m_trace, "velmora", "Get_LastMove", "", [&](std::string& text) {
        const std::optional<Arrow> move = m_table->TblBoard().Marks().lastMove;
        text = move ? SquareAN(move->from) + SquareAN(move->to) : "";
    });
}

void velmora::LastMove(const std::string& move)
{
    run_void(m_trace, "velmora", "Let_LastMove", [&] {
        std::string error;
        const auto parsed = move.empty() ? std::optional<Arrow>() : parse_move_squares(move, error);
        if (!move.empty() && !parsed)
            throw run_time_error("annotation text that cannot be read");
        m_view->LastMoveShown(false);
        m_view->LastMove(parsed);
    }, move);
}

bool velmora::FollowLastMove() const { return m_view->LastMoveShown(); }

void velmora::FollowLastMove(bool follow)
{
    run_void(m_trace, "velmora", "Let_FollowLastMove", [&] { m_view->LastMoveShown(follow); }, follow);
}

bool velmora::ShowCheck() const { return m_view->CheckShown(); }

void velmora::ShowCheck(bool show)
{
    run_void(m_trace, "velmora", "Let_ShowCheck", [&] { m_view->CheckShown(show); }, show);
}

void velmora::ClearAnnotations()
{
    run_void(m_trace, "velmora", "ClearAnnotations", [&] {
        m_view->Annotate(Annotations{});
        if (!m_view->LastMoveShown())
            m_view->LastMove(std::nullopt);
    });
}

std::int32_t velmora::LightSquareColor() const { return m_table->TblBoard().LightColor(); }

void velmora::LightSquareColor(std::int32_t color)
{
    run_void(m_trace, "velmora", "Let_LightSquareColor", [&] {
        m_table->TblBoard().LightColor(color);
        redraw_square_colors();
    }, color);
}

std::int32_t velmora::DarkSquareColor() const { return m_table->TblBoard().DarkColor(); }

void velmora::DarkSquareColor(std::int32_t color)
{
    run_void(m_trace, "velmora", "Let_DarkSquareColor", [&] {
        m_table->TblBoard().DarkColor(color);
        redraw_square_colors();
    }, color);
}

void velmora::ScaleWithSquares(bool scale)
{
    run_void(m_trace, "velmora", "Let_ScaleWithSquares", [&] {
        if (scale == m_scaleWithSquares)
            return;
        if (scale)
            m_capturedPoints = m_table->TblTaken().ManSize();
        m_scaleWithSquares = scale;
        m_table->TblBoard().ScaleLabels(scale);
        m_table->TblTaken().ManSize(captured_points());
        draw_control();
    }, scale);
}

void velmora::redraw_square_colors()
{
    if (const cgameline* line = m_view->ShownLine())
        m_table->TblBoard().DrawSquareColors(line->Board());
}

// Captured men that keep to the squares have the host's size beside men of 18 points.
std::int32_t velmora::captured_points() const
{
    const std::int32_t board = m_table->TblBoard().ManSize();
    if (!m_scaleWithSquares || board <= 0)
        return m_capturedPoints;
    return static_cast<std::int32_t>(std::lround(m_capturedPoints * board / 18.0));
}

void velmora::property_changed(const std::string& name)
{
    if (auto report = m_propertyChanged)
        report(name);
}

// A host that starts listening hears of positions from the one on show now on.
void velmora::SetPropertyChanged(std::function<void(const std::string&)> report)
{
    m_propertyChanged = std::move(report);
    if (m_game)
        m_reportedFen = FEN();
}

void velmora::RaiseBoardChanged(std::string& sourceSquare, std::string& sourceMan,
                                std::string& targetSquare, std::string& targetMan)
{
    if (m_sink)
        m_sink->BoardChanged(sourceSquare, sourceMan, targetSquare, targetMan);
}

void velmora::Unattended(bool unattended)
{
    run_void(m_trace, "velmora", "Let_Unattended", [&] { m_unattended = unattended; }, unattended);
}

// The host hears of each prompt answered for it; a sink's failure must not reach the
// step that raised the prompt.
void velmora::PromptAnswered(const std::string& prompt, const std::string& answer)
{
    run_void(m_trace, "velmora", "PromptAnswered", [&] {
        if (m_sink)
            m_sink->PromptAnswered(prompt, answer);
    }, prompt, answer);
}

std::string velmora::Version() const
{
    // The build writes the project's version number here.
    return VELMORA_VERSION;
}

std::int32_t velmora::CapturedManSize() const
{
    return run<std::int32_t>(m_trace, "velmora", "Get_CapturedManSize", 0, [&](std::int32_t& size) {
        size = m_scaleWithSquares ? m_capturedPoints : m_table->TblTaken().ManSize();
    });
}

void velmora::CapturedManSize(std::int32_t size)
{
    run_void(m_trace, "velmora", "Let_CapturedManSize", [&] {
        m_capturedPoints = size;
        m_table->TblTaken().ManSize(captured_points());
        draw_control();
        property_changed("CapturedManSize");
    }, size);
}

std::int32_t velmora::BoxSquareSize() const
{
    return run<std::int32_t>(m_trace, "velmora", "Get_BoxSquareSize", 0,
                             [&](std::int32_t& size) { size = m_table->TblBox().ManSize(); });
}

void velmora::BoxSquareSize(std::int32_t size)
{
    run_void(m_trace, "velmora", "Let_BoxSquareSize", [&] {
        m_table->TblBox().BoxManSize(size);
        draw_control();
        property_changed("BoxSquareSize");
    }, size);
}

std::int32_t velmora::BoardSquareSize() const
{
    return run<std::int32_t>(m_trace, "velmora", "Get_BoardSquareSize", 0,
                             [&](std::int32_t& size) { size = m_table->TblBoard().ManSize(); });
}

void velmora::BoardSquareSize(std::int32_t size)
{
    run_void(m_trace, "velmora", "Let_BoardSquareSize", [&] {
        m_table->TblBoard().ManSize(size);
        if (m_scaleWithSquares)
            m_table->TblTaken().ManSize(captured_points());
        draw_control();
        property_changed("BoardSquareSize");
    }, size);
}

std::int32_t velmora::BackColor() const
{
    return run<std::int32_t>(m_trace, "velmora", "Get_BackColor", 0,
                             [&](std::int32_t& color) { color = m_pieces->kTable().BackColor(); });
}

void velmora::BackColor(std::int32_t color)
{
    run_void(m_trace, "velmora", "Let_BackColor", [&] {
        m_pieces->control().BackColor(color);
        m_pieces->kTable().BackColor(color);
        property_changed("BackColor");
    }, color);
}

bool velmora::ShowBoardLabels() const { return m_table->ShowBoardLabels(); }

void velmora::ShowBoardLabels(bool show)
{
    run_void(m_trace, "velmora", "Let_ShowBoardLabels", [&] {
        m_table->ShowBoardLabels(show);
        property_changed("ShowBoardLabels");
    }, show);
}

bool velmora::ShowCapturedMen() const { return m_table->ShowCapturedMen(); }

void velmora::ShowCapturedMen(bool show)
{
    run_void(m_trace, "velmora", "Let_ShowCapturedMen", [&] {
        m_table->ShowCapturedMen(show);
        property_changed("ShowCapturedMen");
    }, show);
}

std::int32_t velmora::LabelColor() const { return m_table->TblBoard().LabelColor(); }

void velmora::LabelColor(std::int32_t color)
{
    run_void(m_trace, "velmora", "Let_LabelColor", [&] {
        // The labels are sized again for the colour; laid out again, they keep their places.
        m_table->TblBoard().LabelColor(color);
        draw_control();
        property_changed("LabelColor");
    }, color);
}

std::int32_t velmora::BoardColor() const { return m_table->TblBoard().BoardColor(); }

void velmora::BoardColor(std::int32_t color)
{
    run_void(m_trace, "velmora", "Let_BoardColor", [&] {
        m_table->TblBoard().BoardColor(color);
        property_changed("BoardColor");
    }, color);
}

std::int32_t velmora::HighlightColor() const { return m_highlightColor; }

void velmora::HighlightColor(std::int32_t color)
{
    run_void(m_trace, "velmora", "Let_HighlightColor", [&] {
        m_highlightColor = color;
        property_changed("HighlightColor");
    }, color);
}

bool velmora::HighlightMoves() const { return m_highlightMoves; }

void velmora::HighlightMoves(bool highlight)
{
    run_void(m_trace, "velmora", "Let_HighlightMoves", [&] {
        m_highlightMoves = highlight;
        property_changed("HighlightMoves");
    }, highlight);
}

void velmora::TraceLevel(std::int32_t level)
{
    run_void(m_trace, "velmora", "Let_TraceLevel", [&] {
        ::velmora::TraceLevel(level);
        if (cdebug* tracer = Tracer())
            tracer->ApplyTraceLevel();
        SetTrace();
    }, level);
}

bool velmora::Enabled() const { return m_pieces->kTable().Enabled(); }

void velmora::Enabled(bool enabled)
{
    run_void(m_trace, "velmora", "Let_Enabled", [&] {
        m_pieces->kTable().Enabled(enabled);
        property_changed("Enabled");
    }, enabled);
}

std::string velmora::ChessFontString() const
{
    return run<std::string>(m_trace, "velmora", "Get_ChessFontString", "",
                            [&](std::string& text) { text = m_table->ChessFont().FontString(); });
}

void velmora::ChessFontString(const std::string& fontString)
{
    run_void(m_trace, "velmora", "Let_ChessFontString", [&] {
        m_table->ChessFont().FontString(fontString);
        redraw_men();
        property_changed("ChessFontString");
    }, fontString);
}

std::string velmora::ChessFontName() const
{
    return run<std::string>(m_trace, "velmora", "Get_ChessFontName", "",
                            [&](std::string& name) { name = m_table->ChessFont().FontName(); });
}

// Only the board is sized again; the box and the captured men follow the next writes of
// their man sizes. Sizing the board shows its labels at the width of one digit, so the
// control is laid out again: the labels go back under their columns, or out of sight
// when they are not to be shown.
void velmora::ChessFontName(const std::string& fontName)
{
    run_void(m_trace, "velmora", "Let_ChessFontName", [&] {
        m_table->ChessFont().FontName(fontName);
        m_table->TblBoard().Resize();
        redraw_men();
        draw_control();
        property_changed("ChessFontName");
    }, fontName);
}

// The men on the board, in the box and among the captured men are shown in the font's
// new characters at once, rather than each when it is next drawn for another reason; the
// captured men take the font with the characters, or a chess font's black men would be
// drawn by a text font's letters as white ones. Their sizes stay; the man size writes
// measure them in the new font.
void velmora::redraw_men()
{
    ctbl& table = *m_table;
    for (int i = 0; i < 2; ++i)
        if (ILabel* label = table.TblTaken().kTakenLabel(i))
            label->FontName(table.ChessFont().FontName());
    m_view->ChessFontChanged();
    for (int i = 0; i < ctblbox::kSquareCount; ++i)
        if (ILabel* label = table.TblBox().kBoxSquare(i); label && !label->Tag().empty()) {
            label->FontName(table.ChessFont().FontName());
            label->Caption(table.ChessFont().FontCharacter(label->Tag()));
        }
}

std::int32_t velmora::BoardOrientation() const { return m_game->Orientation(); }

void velmora::BoardOrientation(std::int32_t orientation)
{
    run_void(m_trace, "velmora", "Let_BoardOrientation",
             [&] { m_game->Orientation(orientation); }, orientation);
}

std::shared_ptr<Picture> velmora::BoardPicture(bool bIncludeTakenMen)
{
    return run<std::shared_ptr<Picture>>(m_trace, "velmora", "BoardPicture", nullptr,
                                         [&](std::shared_ptr<Picture>& picture) {
        cdiagram diagram;
        diagram.Setup(m_table.get());
        picture = diagram.GetBoardPicture(bIncludeTakenMen);
    }, bIncludeTakenMen);
}

// A game the host starts anew owes nothing to the file loaded before: its tags go with
// its moves, so a save does not name the old game's players.
void velmora::forget_tags()
{
    m_game->PGNFile().Header() = cpgnheader();
}

void velmora::ClearGame()
{
    run_void(m_trace, "velmora", "ClearGame", [&] {
        forget_tags();
        m_game->ClearGame();
    });
}

void velmora::SetStartingPosition()
{
    run_void(m_trace, "velmora", "SetStartingPosition", [&] {
        forget_tags();
        m_game->SetStartingPosition();
    });
}

void velmora::GameMode(std::int32_t mode)
{
    run_void(m_trace, "velmora", "Let_GameMode", [&] {
        m_gameMode = mode;
        m_game->GameMode(mode);
        Enabled(mode != enumGameMode::bsLocked);
        property_changed("GameMode");
    }, mode);
}

std::int32_t velmora::AbstractionType() const { return m_game ? m_game->AbstractionType() : 0; }

// The table panel stays hidden until the first write that changes the type, which comes
// while the properties are applied.
void velmora::AbstractionType(std::int32_t type)
{
    run_void(m_trace, "velmora", "Let_AbstractionType", [&] {
        if (!m_game || type == m_game->AbstractionType())
            return;
        m_game->AbstractionType(type);
        m_pieces->kTable().Visible(true);
        draw_control();
    }, type);
}

std::int32_t velmora::CommentFormat() const { return m_table->CommentFormat(); }

void velmora::CommentFormat(std::int32_t format)
{
    run_void(m_trace, "velmora", "Let_CommentFormat", [&] {
        m_table->CommentFormat(format);
        property_changed("CommentFormat");
    }, format);
}

std::int32_t velmora::LoadPGNFile(const std::string& file)
{
    PromptScope prompts(*this);
    const std::int32_t result = run<std::int32_t>(m_trace, "velmora", "LoadPGNFile", 1,
                             [&](std::int32_t& loaded) { loaded = m_game->LoadPGNFile(file); }, file);
    NotePosition();
    return result;
}

std::int32_t velmora::SavePGNFile(const std::string& file)
{
    PromptScope prompts(*this);
    return run<std::int32_t>(m_trace, "velmora", "SavePGNFile", 1,
                             [&](std::int32_t& result) { result = m_game->SavePGNFile(file); }, file);
}

std::int32_t velmora::SaveStandardPGN(const std::string& file)
{
    return run<std::int32_t>(m_trace, "velmora", "SaveStandardPGN", 1,
                             [&](std::int32_t& result) { result = m_game->SaveStandardPGN(file); }, file);
}

std::string velmora::FEN() const
{
    return run<std::string>(m_trace, "velmora", "Get_FEN", "",
                            [&](std::string& fen) { fen = make_fen(cshownposition::Get(*m_game)); });
}

void velmora::FEN(const std::string& fen)
{
    run_void(m_trace, "velmora", "Let_FEN", [&] {
        const auto parsed = parse_fen(fen);
        const auto* position = std::get_if<Position>(&parsed);
        if (!position)
            return;
        if (m_gameMode != enumGameMode::gmSetup) {
            forget_tags();
            m_game->ClearGame();
        }
        cshownposition::SetUp(*m_game, *position);
    }, fen);
}

std::string velmora::PossibleCastling() const
{
    return run<std::string>(m_trace, "velmora", "Get_PossibleCastling", "-", [&](std::string& rights) {
        rights = possible_castling(cshownposition::Get(*m_game)).text();
    });
}

std::string velmora::PossibleEPSquares() const
{
    return run<std::string>(m_trace, "velmora", "Get_PossibleEPSquares", "", [&](std::string& squares) {
        for (Square square : possible_ep_squares(cshownposition::Get(*m_game)))
            squares += (squares.empty() ? "" : " ") + square.name();
    });
}

void velmora::MoveFirst()
{
    run_void(m_trace, "velmora", "MoveFirst", [&] {
        if (cgameline* line = m_game->CurrentGameLine())
            line->MoveList().SelectCell(0, 0);
    });
}

void velmora::MovePrevious()
{
    run_void(m_trace, "velmora", "MovePrevious", [&] {
        if (cgameline* line = m_game->CurrentGameLine())
            line->MoveList().MovePrevious();
    });
}

void velmora::MoveNext()
{
    run_void(m_trace, "velmora", "MoveNext", [&] {
        if (cgameline* line = m_game->CurrentGameLine())
            line->MoveList().MoveNext();
    });
}

void velmora::MoveLast()
{
    run_void(m_trace, "velmora", "MoveLast", [&] {
        if (cgameline* line = m_game->CurrentGameLine())
            line->MoveList().MoveLast();
    });
}

// Only a host that hears the change report pays for working out the FEN.
void velmora::NotePosition()
{
    if (!m_game || !m_propertyChanged)
        return;
    std::string fen = FEN();
    if (fen == m_reportedFen)
        return;
    m_reportedFen = std::move(fen);
    property_changed("FEN");
}

std::int32_t velmora::MainLinePlies() const
{
    const cgameline* main = m_game->GameLine(1);
    return main ? main->MoveList().Tree().Plies() : 0;
}

const std::vector<std::string>& velmora::LoadErrors() const { return m_game->PGNFile().LoadErrors(); }

std::int32_t velmora::ctlWidth() const
{
    return static_cast<std::int32_t>(std::lround(m_pieces->control().Width()));
}

std::int32_t velmora::ctlHeight() const
{
    return static_cast<std::int32_t>(std::lround(m_pieces->control().Height()));
}

std::int32_t velmora::FitWidth() const
{
    return run<std::int32_t>(m_trace, "velmora", "Get_FitWidth", 0, [&](std::int32_t& width) {
        const ctbl& table = *m_table;
        const IGrid* grid = table.TblGrid().kMoveGrid();
        width = m_minWidth;
        if (m_minWidth == 0 || !table.ShowMoveGrid() || !grid)
            return;
        const int board = std::max({right_of(table.TblBoard().kBoard()), right_of(table.UpperTakenLabel()),
                                    right_of(table.LowerTakenLabel())});
        width = board + (kFitGapPixels + 3) * table.TwipsPerPixelX() + grid->Width();
    });
}

std::int32_t velmora::FitHeight() const
{
    return run<std::int32_t>(m_trace, "velmora", "Get_FitHeight", 0, [&](std::int32_t& height) {
        const ctbl& table = *m_table;
        const IGrid* grid = table.TblGrid().kMoveGrid();
        height = m_minHeight;
        if (m_minHeight == 0 || !table.ShowMoveGrid() || !grid)
            return;
        if (table.EffectiveCommentFormat() > 0)
            height += kFitCommentTwips;
        height = std::max(height, kFitGridRows * grid->RowHeight(0));
    });
}

// The table panel is three pixels larger than what was laid out in it; its size is the
// least the host should give the control.
void velmora::ShrinkTable()
{
    run_void(m_trace, "velmora", "ShrinkTable", [&] {
        const ctbl& table = *m_table;
        const double width = table.TableWidth() + 3.0 * table.TwipsPerPixelX();
        const double height = table.TableHeight() + 3.0 * table.TwipsPerPixelY();
        m_minWidth = static_cast<std::int32_t>(std::lround(width));
        m_minHeight = static_cast<std::int32_t>(std::lround(height));
        IPanel& panel = m_pieces->kTable();
        panel.Move(0, 0, m_minWidth, m_minHeight);
        panel.Refresh();
    });
}

int velmora::TwipsPerPixelX() const { return m_table->TwipsPerPixelX(); }

int velmora::TwipsPerPixelY() const { return m_table->TwipsPerPixelY(); }

Variant velmora::Invoke(std::int32_t memberId, InvokeKind kind, const std::vector<Variant>& args)
{
    PromptScope prompts(*this);
    Variant answer = cdispatch::Invoke(*this, memberId, kind, args);
    NotePosition();
    return answer;
}

void velmora::InitProperties()
{
    run_void(m_trace, "velmora", "UserControl_InitProperties",
             [&] { csavedproperties::Init(*this); });
}

void velmora::ReadProperties(IPropertyStore& store)
{
    run_void(m_trace, "velmora", "UserControl_ReadProperties",
             [&] { csavedproperties::Read(*this, store); });
}

void velmora::WriteProperties(IPropertyStore& store)
{
    run_void(m_trace, "velmora", "UserControl_WriteProperties",
             [&] { csavedproperties::Write(*this, store); });
}

void velmora::SetTrace()
{
    m_trace = TracingOn();
    if (m_game)
        m_game->SetTrace();
    if (m_interaction)
        m_interaction->SetTrace();
}

}  // namespace velmora::shell
