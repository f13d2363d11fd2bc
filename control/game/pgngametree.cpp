#include "control/game/pgngametree.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "control/chess/setupfacts.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovedetail.h"
#include "control/movelist/cmovelist.h"
#include "control/notation/cpgnheader.h"
#include "control/notation/fen.h"

namespace velmora {

namespace {

// The tags other than the roster that standard PGN gets, with the names other programs
// read.
constexpr std::pair<cpgnheader::Tag, const char*> kStandardOthers[] = {
    {cpgnheader::kTitle, "Title"},           {cpgnheader::kWhiteTitle, "WhiteTitle"},
    {cpgnheader::kWhiteELO, "WhiteElo"},     {cpgnheader::kWhiteCountry, "WhiteCountry"},
    {cpgnheader::kBlackTitle, "BlackTitle"}, {cpgnheader::kBlackELO, "BlackElo"},
    {cpgnheader::kBlackCountry, "BlackCountry"}, {cpgnheader::kAnnotator, "Annotator"},
    {cpgnheader::kECO, "ECO"},               {cpgnheader::kTimeControl, "TimeControl"},
};

bool is_result(const std::string& text)
{
    return text == "1-0" || text == "0-1" || text == "1/2-1/2" || text == "*";
}

// The main line's start as a FEN, or "" for the standard start (and for an empty
// board): the position before its first move, else the board of a line without moves.
// A castling right the men no longer allow is not written.
std::string start_fen(const cgameline& main)
{
    Position start;
    if (const auto& first = main.MoveList().Tree().first_record()) {
        start = first->Before();
        start.fullMoves = std::max(1, first->MoveNumber());
    } else {
        start = Position::from_image(main.BoardImage());
        start.side = main.MoveList().SideToMove() == Color::Black ? Color::Black : Color::White;
        start.castling = main.Castling();
        start.ep = main.EP();
        start.fullMoves = std::max(1, main.MoveNumber());
        start.halfMoves = main.StartHalfMoves();
    }
    start.castling = start.castling.within(possible_castling(start));
    const bool empty = std::all_of(start.men.begin(), start.men.end(), [](char man) { return man == kNoMan; });
    Position standard = Position::starting();
    standard.fullMoves = start.fullMoves;
    standard.halfMoves = start.halfMoves;
    if (empty || (start.men == standard.men && start.side == Color::White &&
                  start.castling == CastlingRights::all() && !start.ep.valid()))
        return {};
    return make_fen(start);
}

PgnNode node_of(const cmovedetail& record)
{
    PgnNode node;
    node.san = record.PGNMove();
    node.number = record.MoveNumber();
    node.side = record.MoveColor();
    node.comment = record.Comment();
    node.nags = record.Nags();
    return node;
}

// Every line reached from the main line, on an explicit stack; a variation whose moves
// were all cut away has nothing to write.
void add_lines(PgnGame& tree, const cgameline& main)
{
    std::vector<std::pair<const IMoveLine*, std::int32_t>> todo{{&main, PgnGame::kMainLine}};
    std::unordered_set<const IMoveLine*> seen{&main};
    tree.line(PgnGame::kMainLine).comment = main.Comment();
    while (!todo.empty()) {
        const auto [line, into] = todo.back();
        todo.pop_back();
        for (const Ply& ply : line->MoveList().Tree().plies()) {
            const std::int32_t node = tree.add_node(into, node_of(*ply.record));
            for (const VariationSlot& slot : ply.variations) {
                if (!slot.line || cmovetree::is_empty(slot) || !seen.insert(slot.line).second)
                    continue;
                const std::int32_t variation = tree.add_variation(node);
                tree.line(variation).comment = slot.line->Comment();
                tree.line(variation).fen = image_to_placement(cmovetree::shown_record(slot)->BeforeImage());
                todo.emplace_back(slot.line, variation);
            }
        }
    }
}

void add_standard_tags(PgnGame& tree, const cpgnheader& header)
{
    auto known = [&](cpgnheader::Tag tag, const char* name, const char* unknown) {
        const std::string& value = header.Value(tag);
        tree.tags.push_back(PgnTag{name, value.empty() ? std::string(unknown) : value});
    };
    known(cpgnheader::kEvent, "Event", "?");
    known(cpgnheader::kSite, "Site", "?");
    known(cpgnheader::kDate, "Date", "????.??.??");
    known(cpgnheader::kRound, "Round", "?");
    known(cpgnheader::kWhite, "White", "?");
    known(cpgnheader::kBlack, "Black", "?");
    tree.tags.push_back(PgnTag{"Result", tree.result});
    for (const auto& [tag, name] : kStandardOthers)
        if (!header.Value(tag).empty())
            tree.tags.push_back(PgnTag{name, header.Value(tag)});
}

// The dialect's tags in the header's order; the Setup tag is left to the FEN record's
// own when the game starts from a set-up position.
void add_dialect_tags(PgnGame& tree, const cpgnheader& header)
{
    for (int tag = 0; tag < cpgnheader::kTagCount; ++tag) {
        const auto which = static_cast<cpgnheader::Tag>(tag);
        if (header.Value(which).empty() || (which == cpgnheader::kSetup && !tree.fen.empty()))
            continue;
        tree.tags.push_back(PgnTag{cpgnheader::TagName(which), header.Value(which)});
    }
}

}  // namespace

PgnGame pgn_tree_of_game(const cgame& game, const cpgnheader& header, bool standard)
{
    PgnGame tree;
    if (const cgameline* main = game.GameLine(1)) {
        tree.fen = start_fen(*main);
        add_lines(tree, *main);
    }
    const std::string& result = header.Value(cpgnheader::kResult);
    tree.result = is_result(result) ? result : "*";
    if (standard)
        add_standard_tags(tree, header);
    else
        add_dialect_tags(tree, header);
    return tree;
}

}  // namespace velmora
