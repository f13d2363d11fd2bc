#include "control/notation/pgnbuilder.h"

#include <strings.h>

#include "control/core/bstatic.h"
#include "control/core/itoolkit.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovedetail.h"
#include "control/movelist/cmovelist.h"
#include "control/notation/cpgnheader.h"
#include "control/notation/pgnescape.h"
#include "control/notation/pgnwriter.h"

namespace velmora {

namespace {

constexpr const char* kEmptyVariation = "???";

// A record named like a game-line record but in another case is read as a tag pair; it
// does not start another game.
bool names_game_line(const std::string& record)
{
    return record.size() >= 10 && strncasecmp(record.c_str(), "[gameline:", 10) == 0;
}

// Standard PGN escapes a quote and a backslash inside a tag value.
std::string unescape_standard(const std::string& record)
{
    std::string text;
    text.reserve(record.size());
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record[i] == '\\' && i + 1 < record.size() && (record[i + 1] == '"' || record[i + 1] == '\\'))
            ++i;
        text += record[i];
    }
    return text;
}

ReplayPosition position_before(const cmovedetail& record)
{
    ReplayPosition position;
    position.image = record.BeforeImage();
    position.side = record.MoveColor() == kBlack ? kBlack : kWhite;
    position.castling = record.BeforeCastlingString().empty() ? castling_of_image(position.image)
                                                               : record.BeforeCastlingString();
    position.ep = record.BeforeEPSquare().empty() ? "-" : record.BeforeEPSquare();
    return position;
}

ReplayPosition position_after(const cmovedetail& record)
{
    ReplayPosition position;
    position.image = record.AfterImage();
    position.side = record.MoveColor() == kBlack ? kWhite : kBlack;
    position.castling = record.CastlingString();
    position.ep = record.EPSquare();
    return position;
}

ReplayPosition standard_start()
{
    ReplayPosition position;
    position.image = kStartingImage;
    position.castling = "KQkq";
    return position;
}

}  // namespace

// One line being read: the section's line, or a parenthesised variation inside it.
struct pgn_builder::Frame {
    cgameline* line = nullptr;  // nullptr for a variation until its first move is in
    ReplayPosition position;    // where the next move is played from
    std::int32_t number = 0;    // the last move number read
    std::shared_ptr<cmovedetail> last;  // the last move recorded, which a variation replaces
    ReplayPosition lastBefore;          // the position before it
    int moveRow = 0;  // the grid cell of `last`
    int moveCol = 0;
    int cellRow = 0;  // the grid cell below which the next variation of `last` goes
    int cellCol = 0;
    std::string comment;   // a comment read before the variation's line exists
    std::string orphan;    // the key of a section whose line is not in the game
    bool dead = false;     // a move could not be read: the rest is skipped
    int skipped = 0;       // parentheses open inside a skipped part
};

PgnSurvey survey_pgn(std::string_view text)
{
    enum class State { Start, Tags, Moves, AfterResult };
    PgnSurvey survey;
    State state = State::Start;
    bool dialect = false;
    bool firstEndsInResult = false;
    int depth = 0;
    pgn_tokenizer tokens(text);
    for (PgnToken token; tokens.next(token);) {
        switch (token.kind) {
        case PgnTokenKind::GameLine:
        case PgnTokenKind::VariationRef:
            dialect = true;
            depth = 0;
            if (state == State::Start)
                survey.games = 1;
            state = State::Moves;
            break;
        case PgnTokenKind::Tag:
            if (names_game_line(token.text))
                break;
            if (state != State::Tags)
                ++survey.games;
            state = State::Tags;
            break;
        case PgnTokenKind::Move:
        case PgnTokenKind::MoveNumber:
            if (state == State::Start)
                survey.games = 1;
            if (state != State::AfterResult)
                state = State::Moves;
            break;
        case PgnTokenKind::VariationStart: ++depth; break;
        case PgnTokenKind::VariationEnd: depth = depth > 0 ? depth - 1 : 0; break;
        case PgnTokenKind::Result:
            if (depth > 0)
                break;
            if (survey.games <= 1)
                firstEndsInResult = true;
            if (state == State::Start)
                survey.games = 1;
            state = State::AfterResult;
            break;
        default:
            break;
        }
    }
    survey.standard = !dialect && firstEndsInResult;
    return survey;
}

pgn_builder::pgn_builder(cgame& game, cgameline& main, cpgnheader& header, bool standardTags)
    : m_game(game), m_main(main), m_header(header), m_standardTags(standardTags)
{
}

pgn_builder::~pgn_builder() = default;

void pgn_builder::build(std::string_view text)
{
    m_main.SetStartingPosition();
    start_section(&m_main, standard_start());
    pgn_tokenizer tokens(text);
    for (PgnToken token; tokens.next(token);)
        on_token(token);
    m_frames.clear();
}

void pgn_builder::start_section(cgameline* line, const ReplayPosition& start)
{
    m_frames.clear();
    Frame frame;
    frame.line = line;
    frame.position = start;
    m_frames.push_back(std::move(frame));
    m_majorShown = false;
    m_gameEnded = false;
    m_movesSeen = false;
}

void pgn_builder::on_token(const PgnToken& token)
{
    if (token.kind == PgnTokenKind::GameLine) {
        open_section(token.text);
        return;
    }
    if (token.kind == PgnTokenKind::Unclosed) {
        on_unclosed();
        return;
    }
    if (m_gameEnded || m_frames.empty())
        return;
    switch (token.kind) {
    case PgnTokenKind::Tag: on_tag(token.text); break;
    case PgnTokenKind::Fen: on_fen(token.text); break;
    case PgnTokenKind::MoveNumber:
        m_frames.back().number = token.number;
        m_movesSeen = true;
        break;
    case PgnTokenKind::Move: add_move(token); break;
    case PgnTokenKind::VariationRef: add_reference(token.text); break;
    case PgnTokenKind::VariationStart: open_variation(); break;
    case PgnTokenKind::VariationEnd: close_variation(); break;
    case PgnTokenKind::Comment: add_comment(token.text); break;
    case PgnTokenKind::Result:
        if (m_frames.size() == 1)
            m_gameEnded = true;
        break;
    default: break;
    }
}

// A game-line record: the line of that key is rebuilt from here, starting where its first
// move started unless a FEN record says otherwise.
void pgn_builder::open_section(const std::string& key)
{
    cgameline* line = m_game.GamelineKeyToObject(key);
    if (!line) {
        start_section(nullptr, standard_start());
        m_frames.back().orphan = key;
        m_frames.back().dead = true;
        return;
    }
    const std::shared_ptr<cmovedetail> first = first_record(*line);
    const ReplayPosition start = first ? position_before(*first) : standard_start();
    line->ClearLine();
    start_section(line, start);
}

void pgn_builder::on_tag(const std::string& record)
{
    if (m_frames.size() > 1)
        return;
    if (m_movesSeen && !names_game_line(record)) {
        m_gameEnded = true;  // the tags of the next game
        return;
    }
    m_header.ProcessHeaderRecord(m_standardTags ? unescape_standard(record) : unescape_dialect(record));
}

// A FEN record before a section's first move sets the position the moves start from; the
// main line shows it even when no move follows.
void pgn_builder::on_fen(const std::string& record)
{
    Frame& frame = m_frames.back();
    if (m_frames.size() > 1 || m_movesSeen || !frame.line)
        return;
    frame.position = position_of_fen(record, frame.position);
    if (frame.line == &m_main) {
        m_main.BoardImage(frame.position.image);
        m_main.CastlingString(frame.position.castling);
        m_main.EPSquare(frame.position.ep);
        m_main.MoveList().StartSide(frame.position.side);
    }
}

// Nothing after an unclosed "[" or "{" can be read up to the next section; the user is
// told once.
void pgn_builder::on_unclosed()
{
    if (!m_majorShown) {
        Toolkit().MessageBox("Major error");
        m_majorShown = true;
    }
    if (!m_frames.empty()) {
        m_errors.push_back("Game line " + line_name(m_frames.front()) +
                           ": a \"[\" or \"{\" is not closed; the rest of the line is not read.");
        for (Frame& frame : m_frames)
            frame.dead = true;
    }
    m_gameEnded = true;
}

void pgn_builder::add_move(const PgnToken& token)
{
    m_movesSeen = true;
    Frame& frame = m_frames.back();
    if (!frame.orphan.empty()) {
        fail(frame, "Game line " + frame.orphan + " is not referred to by any move; its moves are not read.");
        frame.orphan.clear();
        return;
    }
    if (frame.dead)
        return;
    if (!frame.line) {
        Frame& parent = m_frames[m_frames.size() - 2];
        frame.line = branch(parent, token.text, "");
        if (!frame.line) {
            frame.dead = true;
            return;
        }
        frame.last = first_record(*frame.line);
        frame.lastBefore = parent.lastBefore;
        frame.position = position_after(*frame.last);
        frame.moveRow = frame.cellRow = frame.line->MoveList().SelectedRow();
        frame.moveCol = frame.cellCol = frame.line->MoveList().SelectedCol();
        if (!frame.comment.empty())
            frame.line->Comment(frame.comment);
        return;
    }
    const std::int32_t color = token.side != 0 ? token.side : frame.position.side;
    const std::string reason = "Game line " + line_name(frame) + ", move " + std::to_string(frame.number) +
                               (color == kWhite ? " (white): " : " (black): ") + token.text;
    // After a variation the grid has its cell selected, and a move is played on the move
    // it stands beside, as the user plays it.
    cmovelist& list = frame.line->MoveList();
    if (frame.last && (list.SelectedRow() != frame.moveRow || list.SelectedCol() != frame.moveCol))
        list.SelectCell(frame.moveRow, frame.moveCol);
    const std::int32_t turn = list.SideToMove();
    if (turn != kNoColor && turn != color) {
        fail(frame, reason + " is not the move of the side to move.");
        return;
    }
    const std::optional<ReplayedMove> played = replay_move(frame.position, color, token.text);
    if (!played) {
        fail(frame, reason + " cannot be played in the position.");
        return;
    }
    const auto record = make_record(color, frame.number, token.text, frame.position, *played);
    if (!frame.line->AddRecord(record)) {
        fail(frame, reason + " was refused by the move list.");
        return;
    }
    ++m_plies;
    frame.lastBefore = frame.position;
    frame.last = record;
    frame.position = played->after;
    frame.moveRow = frame.cellRow = list.SelectedRow();
    frame.moveCol = frame.cellCol = list.SelectedCol();
}

// A comment belongs to the move before it, else to its line; a second comment in the same
// place is added to the first.
void pgn_builder::add_comment(const std::string& text)
{
    Frame& frame = m_frames.back();
    if (frame.dead)
        return;
    const std::string comment = unescape_dialect(text);
    auto joined = [&](const std::string& before) {
        return before.empty() ? comment : before + " " + comment;
    };
    if (frame.last)
        frame.last->Comment(joined(frame.last->Comment()));
    else if (frame.line)
        frame.line->Comment(joined(frame.line->Comment()));
    else
        frame.comment = joined(frame.comment);
}

// "$[Nc3 0002]$": the move before it has a variation that starts with Nc3 and goes on in
// the section of line 0002. The move text may hold a space ("exd6 e.p."), so the key is
// what follows the last one.
void pgn_builder::add_reference(const std::string& text)
{
    Frame& frame = m_frames.back();
    if (frame.dead || !frame.last || !frame.line)
        return;
    const std::string inner = trim_blanks(text);
    const std::size_t space = inner.rfind(' ');
    if (space == std::string::npos)
        return;
    branch(frame, trim_blanks(inner.substr(0, space)), trim_blanks(inner.substr(space + 1)));
}

// A variation inside a part that is skipped is only counted, so that no input can make
// the reader keep more than one frame per variation it builds.
void pgn_builder::open_variation()
{
    Frame& parent = m_frames.back();
    if (parent.dead || !parent.last || !parent.line) {
        ++parent.skipped;
        return;
    }
    Frame child;
    child.number = parent.last ? parent.last->MoveNumber() : parent.number;
    m_frames.push_back(std::move(child));
}

void pgn_builder::close_variation()
{
    Frame& frame = m_frames.back();
    if (frame.skipped > 0)
        --frame.skipped;
    else if (m_frames.size() > 1)
        m_frames.pop_back();
}

// Plays `text` instead of the parent's last move and hangs it under that move as the
// first move of a new variation line, through the parent's grid as Insert Variation does.
cgameline* pgn_builder::branch(Frame& parent, const std::string& text, const std::string& key)
{
    if (!parent.last || !parent.line)
        return nullptr;
    const std::int32_t color = parent.last->MoveColor();
    const std::string reason = "Game line " + line_name(parent) + ", move " +
                               std::to_string(parent.last->MoveNumber()) +
                               (color == kWhite ? " (white), variation: " : " (black), variation: ") + text;
    const std::optional<ReplayedMove> played = replay_move(parent.lastBefore, color, text);
    if (!played) {
        m_errors.push_back(reason + " cannot be played in the position.");
        return nullptr;
    }
    auto record = make_record(color, parent.last->MoveNumber(), text, parent.lastBefore, *played);
    record->VaryLineKey(key);

    cmovelist& list = parent.line->MoveList();
    if (list.SelectedRow() != parent.cellRow || list.SelectedCol() != parent.cellCol)
        list.SelectCell(parent.cellRow, parent.cellCol);
    list.InsertVariation();
    const cmovecell* cell = list.SelectedCell();
    if (!cell || cell->CellType() != kCellVariation || cell->Text() != kEmptyVariation) {
        m_errors.push_back(reason + " has no place in the move grid.");
        return nullptr;
    }
    const int row = list.SelectedRow();
    const int col = list.SelectedCol();
    if (!parent.line->AddRecord(record) || !record->VaryLine()) {
        m_errors.push_back(reason + " was refused by the move list.");
        return nullptr;
    }
    ++m_plies;
    parent.cellRow = row;
    parent.cellCol = col;
    return record->VaryLine();
}

std::shared_ptr<cmovedetail> pgn_builder::make_record(std::int32_t color, std::int32_t number,
                                                      const std::string& text,
                                                      const ReplayPosition& before,
                                                      const ReplayedMove& played) const
{
    auto record = std::make_shared<cmovedetail>();
    record->MoveColor(color);
    record->MoveNumber(number);
    record->ColorToMove(color == kWhite ? "B" : "W");
    record->PGNMove(text);
    record->FromSquare(played.from);
    record->ToSquare(played.to);
    record->BeforeImage(before.image);
    record->AfterImage(played.after.image);
    record->BeforeCastlingString(before.castling);
    record->BeforeEPSquare(before.ep);
    record->CastlingString(played.after.castling);
    record->EPSquare(played.after.ep);
    return record;
}

void pgn_builder::fail(Frame& frame, const std::string& reason)
{
    frame.dead = true;
    m_errors.push_back(reason);
}

// A line is named by its key; a variation read from parentheses has none and is named by
// its place in the game's list.
std::string pgn_builder::line_name(const Frame& frame) const
{
    if (!frame.line)
        return frame.orphan.empty() ? "?" : frame.orphan;
    return frame.line->Key().empty() ? std::to_string(frame.line->AAIndex()) : frame.line->Key();
}

}  // namespace velmora
