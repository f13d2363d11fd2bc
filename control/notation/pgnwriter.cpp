#include "control/notation/pgnwriter.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "control/core/bstatic.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovedetail.h"
#include "control/movelist/cmovelist.h"
#include "control/notation/cfen.h"
#include "control/notation/cpgnheader.h"
#include "control/notation/pgnescape.h"
#include "control/notation/pgnreplay.h"

namespace velmora {

namespace {

constexpr std::size_t kLineWidth = 80;
constexpr const char* kEndOfLine = "\r\n";
constexpr const char* kEmptyVariation = "???";
constexpr const char* kVariationMark = "--->";

// Where a line starts: the position before its first move, or the board of a line
// without moves, and whether that is anything but the standard start.
struct line_start {
    ReplayPosition position;
    std::int32_t number = 1;
    bool setUp = false;
};

// The rights of `rights` that the men of the image still allow.
std::string allowed_rights(const std::string& rights, const std::string& image)
{
    const std::string possible = castling_of_image(image);
    std::string kept;
    for (char right : rights)
        if (possible.find(right) != std::string::npos)
            kept += right;
    return kept.empty() ? "-" : kept;
}

line_start start_of(const cgameline& line)
{
    line_start start;
    if (const auto first = first_record(line)) {
        start.position.image = first->BeforeImage();
        start.position.side = first->MoveColor() == kBlack ? kBlack : kWhite;
        start.position.castling = first->BeforeCastlingString().empty() ? castling_of_image(first->BeforeImage())
                                                                         : first->BeforeCastlingString();
        start.position.ep = first->BeforeEPSquare().empty() ? "-" : first->BeforeEPSquare();
        start.number = std::max(1, first->MoveNumber());
    } else {
        start.position.image = line.BoardImage();
        start.position.side = line.MoveList().SideToMove() == kBlack ? kBlack : kWhite;
        start.position.castling = allowed_rights(line.CastlingString(), start.position.image);
        start.position.ep = line.EPSquare();
        start.number = std::max(1, line.MoveNumber());
    }
    const bool empty = start.position.image.find_first_not_of(' ') == std::string::npos;
    start.setUp = !empty && (start.position.image != kStartingImage || start.position.side != kWhite ||
                             start.position.castling != "KQkq" || start.position.ep != "-");
    return start;
}

std::string four_digits(std::int32_t index)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04d", static_cast<int>(index % 10000));
    return text;
}

void add_piece(std::string& text, const std::string& piece)
{
    if (piece.empty())
        return;
    if (!text.empty())
        text += ' ';
    text += piece;
}

// Visits a line's cells in reading order, the variation rows after its last move
// included.
template <typename Visit>
void walk_cells(const cmovelist& list, Visit visit)
{
    for (int row = 0; row < list.Rows(); ++row)
        for (int col = 0; col < cmovelist::kColumns; ++col)
            if (const cmovecell* cell = list.MoveCell(row, col))
                visit(row, col, *cell);
}

// ---- Standard PGN -------------------------------------------------------------------

std::string standard_escaped(const std::string& value)
{
    std::string text;
    for (char c : value) {
        if (c == '\\' || c == '"')
            text += '\\';
        text += c == '\r' || c == '\n' ? ' ' : c;
    }
    return text;
}

// Standard PGN has no escape inside a comment, so a closing brace becomes a parenthesis.
std::string standard_comment(const std::string& comment)
{
    std::string text = trim_blanks(comment);
    for (char& c : text) {
        if (c == '}')
            c = ')';
        else if (c == '\r' || c == '\n')
            c = ' ';
    }
    return "{" + text + "}";
}

// The move as other programs write it: mate "#", no e.p. suffix.
std::string standard_san(const std::string& move)
{
    std::string san = move.substr(0, move.find(' '));
    if (san.size() >= 2 && san.compare(san.size() - 2, 2, "++") == 0)
        san.replace(san.size() - 2, 2, "#");
    return san;
}

bool is_result(const std::string& text)
{
    return text == "1-0" || text == "0-1" || text == "1/2-1/2" || text == "*";
}

std::string standard_line_text(const cgameline& line, int depth)
{
    std::string text;
    if (!trim_blanks(line.Comment()).empty())
        add_piece(text, standard_comment(line.Comment()));
    bool needNumber = true;
    walk_cells(line.MoveList(), [&](int, int col, const cmovecell& cell) {
        const auto& record = cell.MoveDetail();
        if (col == 0 || !record)
            return;
        if (cell.CellType() == kCellMove) {
            const std::string number = std::to_string(record->MoveNumber());
            if (record->MoveColor() == kWhite)
                add_piece(text, number + ".");
            else if (needNumber)
                add_piece(text, number + "...");
            add_piece(text, standard_san(cell.Text()));
            needNumber = false;
            if (!trim_blanks(record->Comment()).empty()) {
                add_piece(text, standard_comment(record->Comment()));
                needNumber = true;
            }
        } else if (cell.CellType() == kCellVariation && record->VaryLine() && depth < 10000) {
            add_piece(text, "(" + standard_line_text(*record->VaryLine(), depth + 1) + ")");
            needNumber = true;
        }
    });
    return text;
}

void standard_tag(std::ostringstream& out, const char* name, const std::string& value)
{
    out << '[' << name << " \"" << standard_escaped(value) << "\"]" << kEndOfLine;
}

}  // namespace

std::shared_ptr<cmovedetail> first_record(const cgameline& line)
{
    for (int col = 1; col <= 2; ++col) {
        const cmovecell* cell = line.MoveList().MoveCell(1, col);
        if (cell && cell->CellType() == kCellMove && cell->MoveDetail())
            return cell->MoveDetail();
    }
    return nullptr;
}

std::string break_lines(std::string_view text)
{
    std::string out;
    std::size_t at = 0;
    auto skip_spaces = [&] {
        while (at < text.size() && text[at] == ' ')
            ++at;
    };
    skip_spaces();
    std::size_t end = text.size();
    while (end > at && text[end - 1] == ' ')
        --end;
    while (end - at > kLineWidth) {
        std::size_t cut = text.substr(at, kLineWidth).rfind(' ');
        if (cut == std::string_view::npos || cut == 0) {
            cut = text.find(' ', at);
            cut = cut == std::string_view::npos || cut >= end ? end - at : cut - at;
        }
        std::string_view piece = text.substr(at, cut);
        while (!piece.empty() && piece.back() == ' ')
            piece.remove_suffix(1);
        out.append(piece);
        out += kEndOfLine;
        at += cut;
        skip_spaces();
    }
    out.append(text.substr(at, end - at));
    out += kEndOfLine;
    return out;
}

std::string dialect_line_text(const cgameline& line)
{
    std::string text;
    if (!trim_blanks(line.Comment()).empty())
        add_piece(text, "{" + escape_comment(trim_blanks(line.Comment())) + "}");
    std::string lastNumber;
    walk_cells(line.MoveList(), [&](int row, int col, const cmovecell& cell) {
        const auto& record = cell.MoveDetail();
        switch (cell.CellType()) {
        case kCellNumber:
            if (cell.Text().rfind(kVariationMark, 0) != 0 && cell.Text() != lastNumber) {
                add_piece(text, trim_blanks(cell.Text()));
                lastNumber = cell.Text();
            }
            break;
        case kCellMove:
            add_piece(text, trim_blanks(cell.Text()));
            if (record && !trim_blanks(record->Comment()).empty())
                add_piece(text, "{" + escape_comment(trim_blanks(record->Comment())) + "}");
            break;
        case kCellFiller:
            if (row == 1 && col == 1)
                add_piece(text, "...");
            break;
        case kCellVariation:
            if (cell.Text() != kEmptyVariation && record && record->VaryLine())
                add_piece(text, "$[" + trim_blanks(cell.Text()) + " " +
                                    four_digits(record->VaryLine()->AAIndex()) + "]$");
            break;
        default:
            break;
        }
    });
    return text;
}

std::string dialect_game_text(const cgame& game, const cpgnheader& header)
{
    std::ostringstream out;
    const cgameline* main = game.GameLine(1);
    const line_start start = main ? start_of(*main) : line_start{};
    header.SaveHeaderLines(out, !start.setUp);
    if (start.setUp)
        out << "[SetUp \"1\"]" << kEndOfLine << "[FEN \"" << fen_of_position(start.position, start.number)
            << "\"]" << kEndOfLine;
    for (std::int32_t i = 1; i <= game.GameLines(); ++i) {
        const cgameline& line = *game.GameLine(i);
        if (i > 1) {
            cfen fen;
            fen.B64Board(line.StartingBoard());
            out << kEndOfLine << "[Gameline: " << four_digits(line.AAIndex()) << "]" << kEndOfLine
                << "[FEN " << fen.FENBoard() << "]" << kEndOfLine;
        }
        out << break_lines(dialect_line_text(line));
    }
    return out.str();
}

std::string standard_game_text(const cgame& game, const cpgnheader& header)
{
    std::ostringstream out;
    const cgameline* main = game.GameLine(1);
    const line_start start = main ? start_of(*main) : line_start{};
    const std::string result = is_result(header.Value(cpgnheader::kResult)) ? header.Value(cpgnheader::kResult) : "*";
    auto known = [&](cpgnheader::Tag tag, const char* unknown) {
        const std::string value = header.Value(tag);
        return value.empty() ? std::string(unknown) : value;
    };
    standard_tag(out, "Event", known(cpgnheader::kEvent, "?"));
    standard_tag(out, "Site", known(cpgnheader::kSite, "?"));
    standard_tag(out, "Date", known(cpgnheader::kDate, "????.??.??"));
    standard_tag(out, "Round", known(cpgnheader::kRound, "?"));
    standard_tag(out, "White", known(cpgnheader::kWhite, "?"));
    standard_tag(out, "Black", known(cpgnheader::kBlack, "?"));
    standard_tag(out, "Result", result);
    const std::pair<cpgnheader::Tag, const char*> others[] = {
        {cpgnheader::kTitle, "Title"},         {cpgnheader::kWhiteTitle, "WhiteTitle"},
        {cpgnheader::kWhiteELO, "WhiteElo"},   {cpgnheader::kWhiteCountry, "WhiteCountry"},
        {cpgnheader::kBlackTitle, "BlackTitle"}, {cpgnheader::kBlackELO, "BlackElo"},
        {cpgnheader::kBlackCountry, "BlackCountry"}, {cpgnheader::kAnnotator, "Annotator"},
        {cpgnheader::kECO, "ECO"},             {cpgnheader::kTimeControl, "TimeControl"},
    };
    for (const auto& [tag, name] : others)
        if (!header.Value(tag).empty())
            standard_tag(out, name, header.Value(tag));
    if (start.setUp) {
        standard_tag(out, "SetUp", "1");
        standard_tag(out, "FEN", fen_of_position(start.position, start.number));
    }
    out << kEndOfLine;
    std::string moves = main ? standard_line_text(*main, 0) : std::string();
    add_piece(moves, result);
    out << break_lines(moves) << kEndOfLine;
    return out.str();
}

}  // namespace velmora
