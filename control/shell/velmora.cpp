/*
 * Builds the control's parts and routes each property and method to the game, its current line or
 * the layout table. Most members run their work through run_void or run, which take the trace
 * flag, the module and member names, and the arguments; run also takes the answer to give when the
 * body does not set one. Host calls come through Invoke, which opens a prompt scope, dispatches by
 * identifier, and then calls NotePosition. NotePosition compares the FEN on show with
 * m_reportedFen, so each change of position is reported once. ShrinkTable sets the least sizes
 * that FitWidth and FitHeight start from.
 */
#include "control/shell/velmora.h"

#include <algorithm>
#include <cmath>

#include "control/core/cdebug.h"
#include "control/core/itoolkit.h"
#include "control/core/bstatic.h"
#include "control/core/procedure.h"
#include "control/display/cdiagram.h"
#include "control/display/cgameview.h"
#include "control/display/ctbl.h"
#include "control/display/ctblboard.h"
#include "control/display/ctblbox.h"
#include "control/display/ctblcaptured.h"
#include "control/display/ctblcomments.h"
#include "control/display/ctblgrid.h"
#include "control/display/ctblsquare.h"
#include "control/chess/setupfacts.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/game/cpgnfile.h"
#include "control/movelist/cmovelist.h"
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
// Added to the least height when a comment box is shown.
constexpr int kFitCommentTwips = 1200;
// FitHeight multiplies this by the height of the grid's row 0.
constexpr int kFitGridRows = 9;

// The right edge of a piece in twips, or 0 for a null or hidden piece, so std::max in FitWidth
// skips missing parts.
int right_of(const IVisual* piece) { return piece && piece->Visible() ? piece->Left() + piece->Width() : 0; }

}  // namespace

velmora::velmora(IToolkit& toolkit, IPanel& control)
{
    init_debug();
    m_trace = TracingOn();
    run_void(m_trace, "velmora", "UserControl_Initialize", [&] {
        m_pieces = std::make_unique<cpieces>(toolkit, control);
        m_table = std::make_unique<ctbl>();
        // The table is initialised before any piece is wired into it by init_game_table.
        m_table->Initialize();
        m_game = std::make_unique<cgame>();
        // The interaction needs the pieces, so it is made after them and attached only once the
        // game and its view exist.
        m_interaction = std::make_unique<cinteraction>(*this, *m_pieces);
        init_game_table();
        init_game();
        // Attach comes after init_game, so the handlers it wires find the view already made.
        m_interaction->Attach();
        // The starting position counts as reported, so the first NotePosition reports only a
        // change from it.
        m_reportedFen = FEN();
    });
}

// Tearing down is not traced. The view lets go of the game first; the game and the table
// go before the pieces the table draws on; the pieces go before the handlers they call,
// since a focused piece still reports losing the focus as it goes.
velmora::~velmora()
{
    ::velmora::TraceLevel(0);
    // With trace level 0, this refreshes m_trace and the game's and interaction's tracing, so the
    // teardown below runs untraced.
    SetTrace();
    // Runs while the game still exists; it does nothing when the type is already atCyber.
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
        // Registers this control as the table's layout host before the game is initialised and the
        // view made.
        m_table->LayoutHost(this);
        m_game->Initialize();
        // The view is made only after the game is initialised, and it draws that game on the
        // table.
        m_view = std::make_unique<cgameview>(*m_game, *m_table);
        IGrid& grid = m_pieces->kMoveGrid();
        // Puts the grid's current cell at row 0, column 0.
        grid.Row(0);
        grid.Col(0);
    });
}

void velmora::Show()
{
    run_void(m_trace, "velmora", "UserControl_Show", [&] {
        // This draws only when the type changes, so draw_control below still lays the control out
        // when the type was already atVisual.
        AbstractionType(enumAbstractionType::atVisual);
        draw_control();
    });
}

void velmora::Resize()
{
    run_void(m_trace, "velmora", "UserControl_Resize", [&] {
        // Resizes that arrive before the game is made do no layout.
        if (m_game)
            draw_control();
    });
}

void velmora::draw_control() { m_table->DrawControl(); }


void velmora::property_changed(const std::string& name)
{
    // Calls a copy of the handler, so a handler that replaces m_propertyChanged does not destroy
    // the callable while it runs; an empty handler reports nothing.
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
    // AnswersPrompts reads this flag, so it applies to the next prompt scope that is opened.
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


std::int32_t velmora::BoardOrientation() const { return m_game->Orientation(); }

void velmora::BoardOrientation(std::int32_t orientation)
{
    run_void(m_trace, "velmora", "Let_BoardOrientation",
             [&] { m_game->Orientation(orientation); }, orientation);
}

std::shared_ptr<Picture> velmora::BoardPicture(bool bIncludeTakenMen)
{
    // The answer is nullptr when the body does not set a picture.
    return run<std::shared_ptr<Picture>>(m_trace, "velmora", "BoardPicture", nullptr,
                                         [&](std::shared_ptr<Picture>& picture) {
        cdiagram diagram;
        // The diagram draws from the table as it is laid out now.
        diagram.Setup(m_table.get());
        picture = diagram.GetBoardPicture(bIncludeTakenMen);
    }, bIncludeTakenMen);
}

// A game the host starts anew owes nothing to the file loaded before: its tags go with
// its moves, so a save does not name the old game's players.
void velmora::forget_tags()
{
    // Assigns a default-constructed header, which drops every tag of the file loaded before.
    m_game->PGNFile().Header() = cpgnheader();
}

void velmora::ClearGame()
{
    run_void(m_trace, "velmora", "ClearGame", [&] {
        // The tags are forgotten before the game is cleared, as in SetStartingPosition.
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
        // Stored here before the game is told, because a later FEN write reads m_gameMode to
        // decide between setting up on the board and starting a new game.
        m_gameMode = mode;
        m_game->GameMode(mode);
        // A locked board also disables the control; any other mode enables it.
        Enabled(mode != enumGameMode::bsLocked);
        property_changed("GameMode");
    }, mode);
}

// 0 before the game exists.
std::int32_t velmora::AbstractionType() const { return m_game ? m_game->AbstractionType() : 0; }

// The table panel stays hidden until the first write that changes the type, which comes
// while the properties are applied.
void velmora::AbstractionType(std::int32_t type)
{
    run_void(m_trace, "velmora", "Let_AbstractionType", [&] {
        // Returning without drawing when the type is unchanged keeps the table panel hidden until
        // a real change.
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
    // The prompt scope lasts through the load, so prompts raised while reading follow Unattended.
    PromptScope prompts(*this);
    // The answer is 1, "not read", when the body sets nothing.
    const std::int32_t result = run<std::int32_t>(m_trace, "velmora", "LoadPGNFile", 1,
                             [&](std::int32_t& loaded) { loaded = m_game->LoadPGNFile(file); }, file);
    // Called directly rather than through Invoke, so the call notes the new position itself.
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
    // Builds the FEN from the position cshownposition::Get works out; "" when the body sets
    // nothing.
    return run<std::string>(m_trace, "velmora", "Get_FEN", "",
                            [&](std::string& fen) { fen = make_fen(cshownposition::Get(*m_game)); });
}

void velmora::FEN(const std::string& fen)
{
    run_void(m_trace, "velmora", "Let_FEN", [&] {
        const auto parsed = parse_fen(fen);
        const auto* position = std::get_if<Position>(&parsed);
        // Text parse_fen does not turn into a Position returns here before anything is touched.
        if (!position)
            return;
        // Outside set-up mode the old game and its tags go first, so SetUp starts a new game from
        // the position; in set-up mode the line's moves are kept.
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
    // Unchanged positions report nothing, so a call that leaves the position alone is silent.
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
    // The control's size is rounded to the nearest whole number.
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
        // Gives the least width as it is when no layout has set one yet, when the grid is hidden,
        // or when there is no grid.
        if (m_minWidth == 0 || !table.ShowMoveGrid() || !grid)
            return;
        const int board = std::max({right_of(table.TblBoard().kBoard()), right_of(table.UpperTakenLabel()),
                                    right_of(table.LowerTakenLabel())});
        // With the board's right edge at 4000 twips, 15 twips per pixel and a grid 3000 twips
        // wide: 4000 + 11 × 15 + 3000 = 7165.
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
        // With a least height of 4500, a comment box and rows 300 high: 4500 + 1200 = 5700, which
        // beats 9 × 300 = 2700.
        height = std::max(height, kFitGridRows * grid->RowHeight(0));
    });
}

// The table panel is three pixels larger than what was laid out in it; its size is the
// least the host should give the control.
void velmora::ShrinkTable()
{
    run_void(m_trace, "velmora", "ShrinkTable", [&] {
        const ctbl& table = *m_table;
        // With a table 4800 twips wide at 15 twips per pixel: 4800 + 45 = 4845, then rounded.
        const double width = table.TableWidth() + 3.0 * table.TwipsPerPixelX();
        const double height = table.TableHeight() + 3.0 * table.TwipsPerPixelY();
        m_minWidth = static_cast<std::int32_t>(std::lround(width));
        m_minHeight = static_cast<std::int32_t>(std::lround(height));
        IPanel& panel = m_pieces->kTable();
        // Moves the table panel to the control's origin at the least size.
        panel.Move(0, 0, m_minWidth, m_minHeight);
        panel.Refresh();
    });
}

int velmora::TwipsPerPixelX() const { return m_table->TwipsPerPixelX(); }

int velmora::TwipsPerPixelY() const { return m_table->TwipsPerPixelY(); }

Variant velmora::Invoke(std::int32_t memberId, InvokeKind kind, const std::vector<Variant>& args)
{
    // The scope covers the whole dispatch, so any prompt a member raises follows Unattended.
    PromptScope prompts(*this);
    Variant answer = cdispatch::Invoke(*this, memberId, kind, args);
    // Noted after each call, so any member that changes the position reports "FEN" once.
    NotePosition();
    return answer;
}

void velmora::InitProperties()
{
    // csavedproperties sets each initial value.
    run_void(m_trace, "velmora", "UserControl_InitProperties",
             [&] { csavedproperties::Init(*this); });
}

void velmora::ReadProperties(IPropertyStore& store)
{
    // csavedproperties applies each saved value through its property's write.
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
    // Re-reads the tracing state; the game and the interaction are told only once they exist,
    // which also covers calls made while the control is built or torn down.
    m_trace = TracingOn();
    if (m_game)
        m_game->SetTrace();
    if (m_interaction)
        m_interaction->SetTrace();
}

}  // namespace velmora::shell
