#include "control/game/pgngamebuilder.h"

#include <algorithm>
#include <variant>

#include "control/board/cboard.h"
#include "control/chess/movegen.h"
#include "control/core/procedure.h"
#include "control/core/text.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovedetail.h"
#include "control/movelist/cmovelist.h"
#include "control/notation/fen.h"
#include "control/notation/san.h"

namespace velmora {

namespace {

constexpr const char* kMainKey = "MAIN";
constexpr const char* kNullMove = "--";

std::string side_name(Color side) { return side == Color::Black ? "black" : "white"; }

}  // namespace

void pgn_game_builder::build(const PgnGame& tree)
{
    m_placed.assign(tree.nodes.size(), Placed{});
    m_built.clear();
    if (!start_main(tree))
        return;
    std::vector<std::int32_t> replaces(tree.lines.size(), -1);
    for (std::size_t node = 0; node < tree.nodes.size(); ++node)
        for (const std::int32_t line : tree.nodes[node].variations)
            replaces.at(static_cast<std::size_t>(line)) = static_cast<std::int32_t>(node);
    build_main(tree);
    // A variation of a move that was not recorded goes with the rest of its line.
    for (const std::int32_t line : lines_in_order(tree)) {
        const std::int32_t replaced = replaces[static_cast<std::size_t>(line)];
        if (line != PgnGame::kMainLine && m_placed[static_cast<std::size_t>(replaced)].built >= 0)
            build_variation(tree, line, replaced);
    }
    // A variation's cell shows its line's first move, so a line takes its moves after the
    // lines that branch from it.
    for (auto built = m_built.rbegin(); built != m_built.rend(); ++built)
        built->line->TakeMoves(std::move(built->tree));
}

// The main line starts from the tree's FEN, else from the standard position; a set-up
// start shows on the board even when no move follows.
bool pgn_game_builder::start_main(const PgnGame& tree)
{
    cgameline* main = m_game.GameLine(1);
    if (!main)
        return false;
    main->SetStartingPosition();
    m_built.push_back(Built{main, {}});
    if (tree.fen.empty())
        return true;
    const std::variant<Position, FenError> start = parse_fen_record(tree.fen);
    if (const FenError* error = std::get_if<FenError>(&start)) {
        m_errors.push_back(std::string("Game line ") + kMainKey + ": the FEN record cannot be read (" + error->what +
                           "); the moves are not read.");
        return false;
    }
    const Position& position = std::get<Position>(start);
    main->StartFrom(position);
    // A position without moves keeps whose move it is and the move's number.
    main->MoveList().StartSide(position.side);
    main->MoveNumber(std::max(1, position.fullMoves));
    main->StartHalfMoves(position.halfMoves);
    return true;
}

void pgn_game_builder::build_main(const PgnGame& tree)
{
    Walk walk{tree, PgnGame::kMainLine, kMainKey, Position::starting()};
    if (!tree.fen.empty())
        walk.position = std::get<Position>(parse_fen_record(tree.fen));
    walk.counter = std::max(1, walk.position.fullMoves);
    m_built.front().line->Comment(tree.line(PgnGame::kMainLine).comment);
    build_rest(walk, 0, 0);
}

// A variation starts where the move it replaces started, with that move's side and
// number; its line is made once its first move is known to be legal.
void pgn_game_builder::build_variation(const PgnGame& tree, std::int32_t line, std::int32_t replaced)
{
    const PgnLine& moves = tree.line(line);
    if (moves.nodes.empty())
        return;
    const Placed at = m_placed[static_cast<std::size_t>(replaced)];
    Walk walk{tree, line, name_of(moves), at.before, at.before.fullMoves};
    if (!fen_agrees(tree, line, at.before, walk.name))
        return;
    const std::shared_ptr<cmovedetail> first = resolve(walk, moves.nodes.front(), Opening::Variation);
    if (!first)
        return;
    cgameline* made = make_line(at.built, moves);
    first->VaryLineKey(moves.key);
    first->VaryLine(made);
    auto placeholder = std::make_shared<cmovedetail>();
    placeholder->Before(at.before);
    placeholder->After(at.before);
    placeholder->VaryLine(made);
    cmovetree& parent = m_built[static_cast<std::size_t>(at.built)].tree;
    VariationSlot& slot = parent.insert_variation(at.ply, static_cast<int>(parent.ply(at.ply).variations.size()),
                                                  std::move(placeholder));
    slot.line = made;
    const auto built = static_cast<std::int32_t>(m_built.size());
    m_built.push_back(Built{made, {}});
    m_built.back().tree.append(first);
    m_placed[static_cast<std::size_t>(moves.nodes.front())] = Placed{built, 0, first->Before()};
    build_rest(walk, built, 1);
}

// Records the line's moves from `from` on, up to the first that cannot be played.
void pgn_game_builder::build_rest(Walk& walk, std::int32_t built, std::size_t from)
{
    const std::vector<std::int32_t>& nodes = walk.tree.line(walk.line).nodes;
    for (std::size_t i = from; i < nodes.size(); ++i) {
        const Opening opening = walk.line == PgnGame::kMainLine && i == 0 ? Opening::Main : Opening::None;
        const std::shared_ptr<cmovedetail> record = resolve(walk, nodes[i], opening);
        if (!record)
            return;
        cmovetree& tree = m_built[static_cast<std::size_t>(built)].tree;
        m_placed[static_cast<std::size_t>(nodes[i])] = Placed{built, tree.Plies(), record->Before()};
        tree.append(record);
    }
}

// Plays a move of the tree on the walk's position and records it; nothing, and the reason
// noted, when it cannot be played there. The main line's first move may say which side
// starts ("12... Nf6"); every other move must be the side to move's. A white move's number
// may jump ahead of the count, as may the main line's first; a black reply has the number
// of the white move before it, and a variation's first move the number of the move it
// replaces, whatever the text says.
std::shared_ptr<cmovedetail> pgn_game_builder::resolve(Walk& walk, std::int32_t index, Opening opening)
{
    const PgnNode& node = walk.tree.node(index);
    const Color side = node.side == 1 ? Color::White : node.side == 2 ? Color::Black : walk.position.side;
    const bool counted = opening == Opening::Variation || (opening == Opening::None && side == Color::Black);
    const std::int32_t number = counted ? walk.counter : std::max(walk.counter, node.number);
    auto refuse = [&](const char* why) {
        m_errors.push_back("Game line " + walk.name + ", move " + std::to_string(number) + " (" + side_name(side) +
                           "): " + node.san + why);
        return nullptr;
    };
    if (opening == Opening::Main)
        walk.position.side = side;
    if (side != walk.position.side)
        return refuse(" is not the move of the side to move.");
    if (node.san == kNullMove)
        return refuse(" is a null move, which no position here can show; the rest of the line is not read.");
    const std::optional<Move> move = parse_san(walk.position, node.san);
    if (!move)
        return refuse(" cannot be played in the position.");
    Position before = walk.position;
    before.fullMoves = number;
    auto record = std::make_shared<cmovedetail>();
    record->Before(before);
    record->After(play(before, *move));
    record->MoveNumber(number);
    record->PGNMove(node.san);
    record->Move(*move);
    record->Comment(node.comment);
    record->Nags(node.nags);
    walk.position = record->After();
    walk.counter = side == Color::Black ? number + 1 : number;
    ++m_plies;
    return record;
}

// The dialect writes a section's start as a FEN record; one that is not the position of
// the move the variation replaces (another placement, or another side to move) cannot be
// read back the same, and the variation is refused.
bool pgn_game_builder::fen_agrees(const PgnGame& tree, std::int32_t line, const Position& before,
                                  const std::string& name)
{
    const std::string& fen = tree.line(line).fen;
    if (fen.empty())
        return true;
    const std::variant<Position, FenError> read = parse_fen_record(fen);
    const Position* start = std::get_if<Position>(&read);
    const bool sideGiven = split_blanks(fen).size() > 1;
    if (start && start->men == before.men && (!sideGiven || start->side == before.side))
        return true;
    m_errors.push_back("Game line " + name + ": its FEN record is not the position before the move it replaces (" +
                       side_name(before.side) + " to move); the variation is not read.");
    return false;
}

// A variation's line branches from its parent's and shows moves the way the parent's
// board does.
cgameline* pgn_game_builder::make_line(std::int32_t parent, const PgnLine& line)
{
    cgameline* back = m_built[static_cast<std::size_t>(parent)].line;
    cgameline* made = m_game.CreateGameLine(line.key);
    if (!made)
        throw run_time_error("no variation line");
    made->BackLine(back);
    made->Comment(line.comment);
    made->Board().HighlightMoves(back->Board().HighlightMoves());
    made->Board().HighlightColor(back->Board().HighlightColor());
    return made;
}

// A line is named by its key; a parenthesised variation has none and is named by the
// place in the game's list it takes.
std::string pgn_game_builder::name_of(const PgnLine& line) const
{
    return line.key.empty() ? std::to_string(m_game.GameLines() + 1) : line.key;
}

}  // namespace velmora
