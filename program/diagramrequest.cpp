/*
 * Turns an HTTP method, target and body into a DiagramRequest for the diagram service. The path
 * picks an endpoint, and each name=value pair of the query is decoded and checked against a table
 * that says which endpoints take the name, how to read its value and how to write it back. A
 * /game.gif request also takes its game, from the body of a POST or from pgn, and is held to
 * limits on its moves and on moves times pixels. NormalForm writes a read request back with one
 * spelling per value, in table order, so two spellings of one drawing give the same text.
 */
#include "program/diagramrequest.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <sstream>
#include <vector>

#include "control/notation/annotationtext.h"
#include "program/commandline.h"
#include "program/themes.h"

namespace merrowin {

namespace {

using Endpoints = unsigned;
// Each endpoint is one bit, so a parameter's endpoints are an OR of bits and checking one is a
// single AND.
constexpr Endpoints bit(Endpoint e) { return 1u << static_cast<unsigned>(e); }
// /game.gif takes no fen, marks or check: only orientation, size, coordinates, colours and its
// pgn.
constexpr Endpoints kBoards = bit(Endpoint::BoardPng) | bit(Endpoint::BoardSvg) | bit(Endpoint::BoardGif);
constexpr Endpoints kGame = bit(Endpoint::GameGif);

// Boards show this position when no fen is given.
constexpr const char* kStartingFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

struct Path {
    const char* path;
    Endpoint endpoint;
    const char* methods;
};

// Paths are matched whole once the query and fragment are cut off; methods goes to read.allow when
// a POST is refused.
const Path kPaths[] = {
    {"/board.png", Endpoint::BoardPng, "GET, HEAD"},
    {"/board.svg", Endpoint::BoardSvg, "GET, HEAD"},
    {"/board.gif", Endpoint::BoardGif, "GET, HEAD"},
    {"/game.gif", Endpoint::GameGif, "GET, HEAD, POST"},
    {"/health", Endpoint::Health, "GET, HEAD"},
};

// Reads one parameter's value into the request; false with a reason.
using Reader = bool (*)(const std::string& value, DiagramRequest& request, std::string& error);

// Splits on whitespace; a FEN has one to six fields, so an empty text or a seventh field fails.
bool whole_fields(const std::string& fen, std::vector<std::string>& fields)
{
    std::istringstream in(fen);
    for (std::string f; in >> f;)
        fields.push_back(f);
    return !fields.empty() && fields.size() <= 6;
}

// At most five digits, so stoi cannot overflow; positive also refuses 0, as a FEN's move number
// starts at 1.
bool counter(const std::string& text, bool positive)
{
    return !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos
           && (!positive || std::stoi(text) > 0);
}

// A FEN as the service takes it: where the men stand, then any of the other fields, each
// as FEN writes it; "_" and "+" may stand for the spaces a URL cannot hold.
bool read_fen(const std::string& value, DiagramRequest& request, std::string& error)
{
    std::string fen = value;
    // decoded has already turned a raw + into a space; this also turns "_" and a %2B-escaped +
    // into spaces.
    std::replace(fen.begin(), fen.end(), '_', ' ');
    std::replace(fen.begin(), fen.end(), '+', ' ');
    std::vector<std::string> fields;
    // When only the field count fails, error is still empty and the general reason is given;
    // otherwise LooksLikeFen's own reason is kept.
    if (!whole_fields(fen, fields) || !LooksLikeFen(fen, error)) {
        error = "fen: " + (error.empty() ? "not a FEN position" : error);
        return false;
    }
    // Missing fields take FEN's defaults, e.g. a placement alone gets "w - - 0 1"; index 0 is
    // never used, since at least the placement is there.
    const char* defaults[] = {"", "w", "-", "-", "0", "1"};
    for (std::size_t i = fields.size(); i < 6; ++i)
        fields.push_back(defaults[i]);
    const std::string& castling = fields[2];
    // Castling is "-" or up to four of KQkq, each at most once, in any order; "KK" fails on the
    // set's size.
    const bool castlingOk = castling == "-"
                            || (castling.size() <= 4 && castling.find_first_not_of("KQkq") == std::string::npos
                                && std::set<char>(castling.begin(), castling.end()).size() == castling.size());
    const std::string& ep = fields[3];
    // An en passant square lies on rank 3 or 6 only.
    const bool epOk = ep == "-" || (ep.size() == 2 && ep[0] >= 'a' && ep[0] <= 'h' && (ep[1] == '3' || ep[1] == '6'));
    if (!castlingOk || !epOk || !counter(fields[4], false) || !counter(fields[5], true)) {
        error = "fen: the castling, en passant or move counter field is not as FEN writes it";
        return false;
    }
    // Joined with single spaces, so spellings that differ only in separators give one fen in the
    // normal form.
    request.fen.clear();
    for (const auto& f : fields)
        request.fen += (request.fen.empty() ? "" : " ") + f;
    return true;
}

bool read_orientation(const std::string& value, DiagramRequest& request, std::string& error)
{
    if (value != "white" && value != "black") {
        error = "orientation " + value + ": expected white or black";
        return false;
    }
    // 1 and 2 are the orientations DiagramBoard::SetOrientation takes: white or black at the
    // bottom.
    request.orientation = value == "white" ? 1 : 2;
    return true;
}

bool read_size(const std::string& value, DiagramRequest& request, std::string& error)
{
    // Five digits at most keeps stoi in range; the range check then applies the service's limits.
    if (value.size() <= 5 && value.find_first_not_of("0123456789") == std::string::npos) {
        request.size = std::stoi(value);
        if (request.size >= kSmallestSize && request.size <= kLargestSize)
            return true;
    }
    error = "size " + value + ": expected a whole number of pixels from " + std::to_string(kSmallestSize) + " to "
            + std::to_string(kLargestSize);
    return false;
}

bool read_coordinates(const std::string& value, DiagramRequest& request, std::string& error)
{
    if (value != "true" && value != "false" && value != "1" && value != "0") {
        error = "coordinates " + value + ": expected true or false";
        return false;
    }
    // Both spellings become a bool, so the normal form writes true or false whatever was sent.
    request.coordinates = value == "true" || value == "1";
    return true;
}

bool read_pgn(const std::string& value, DiagramRequest& request, std::string&)
{
    // Any text is taken here; ReadDiagramRequest counts its moves and refuses a blank game.
    request.pgn = value;
    return true;
}

bool read_check(const std::string& value, DiagramRequest& request, std::string& error)
{
    if (value != "true" && value != "false" && value != "1" && value != "0") {
        error = "check " + value + ": expected true or false";
        return false;
    }
    request.check = value == "true" || value == "1";
    return true;
}

// Arrows, squares and the last move are kept as they are written again, so two spellings
// of one drawing have one normal form.
bool read_last_move(const std::string& value, DiagramRequest& request, std::string& error)
{
    // The last move is kept as sent once it parses.
    const auto move = velmora::parse_move_squares(value, error);
    if (move)
        request.lastMove = value;
    return move.has_value();
}

bool read_arrows(const std::string& value, DiagramRequest& request, std::string& error)
{
    const auto arrows = velmora::parse_arrows(value, error);
    // make_arrows writes the parsed arrows back, so the stored text is their one spelling.
    if (arrows)
        request.arrows = velmora::make_arrows(*arrows);
    return arrows.has_value();
}

bool read_squares(const std::string& value, DiagramRequest& request, std::string& error)
{
    const auto squares = velmora::parse_marked_squares(value, error);
    if (squares)
        request.squares = velmora::make_marked_squares(*squares);
    return squares.has_value();
}

bool read_colors(const std::string& value, DiagramRequest& request, std::string& error)
{
    const auto colors = ParseColors(value, error);
    // Colours are kept as sent once ParseColors takes them.
    if (colors)
        request.colors = value;
    return colors.has_value();
}

// The value of a parameter as it was read, in its one spelling for the normal form.
using Writer = std::string (*)(const DiagramRequest& request);

std::string write_fen(const DiagramRequest& request) { return request.fen; }
std::string write_orientation(const DiagramRequest& request) { return request.orientation == 2 ? "black" : "white"; }
std::string write_size(const DiagramRequest& request) { return std::to_string(request.size); }
std::string write_coordinates(const DiagramRequest& request) { return request.coordinates ? "true" : "false"; }
std::string write_last_move(const DiagramRequest& request) { return request.lastMove; }
std::string write_check(const DiagramRequest& request) { return request.check ? "true" : "false"; }
std::string write_arrows(const DiagramRequest& request) { return request.arrows; }
std::string write_squares(const DiagramRequest& request) { return request.squares; }
std::string write_colors(const DiagramRequest& request) { return request.colors; }

// A game is named by its digest: the normal form stays short whatever the game's length.
std::string write_pgn(const DiagramRequest& request)
{
    // SHA-256 as lowercase hex: 64 characters whatever the game's length.
    return QCryptographicHash::hash(QByteArray::fromStdString(request.pgn), QCryptographicHash::Sha256).toHex().toStdString();
}

// A row of kParameters: endpoints limits where the name is accepted, read fills DiagramRequest,
// write gives its text in the normal form.
struct Parameter {
    const char* name;
    Endpoints endpoints;
    Reader read;
    Writer write;  // every parameter that changes the picture writes itself into the normal form
};

// Every parameter the service knows. A new one is a row here (its reader keeps the value
// in DiagramRequest, its writer puts it in the normal form and so in the ETag) and its use
// where the picture is drawn.
const Parameter kParameters[] = {
    {"fen", kBoards, read_fen, write_fen},
    {"orientation", kBoards | kGame, read_orientation, write_orientation},
    {"size", kBoards | kGame, read_size, write_size},
    {"coordinates", kBoards | kGame, read_coordinates, write_coordinates},
    {"pgn", kGame, read_pgn, write_pgn},
    {"lastMove", kBoards, read_last_move, write_last_move},
    {"check", kBoards, read_check, write_check},
    {"arrows", kBoards, read_arrows, write_arrows},
    {"squares", kBoards, read_squares, write_squares},
    {"colors", kBoards | kGame, read_colors, write_colors},
};

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // OR-ing 0x20 lowers A to F, so both cases count; anything else gives -1.
    c = static_cast<char>(c | 0x20);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// Undoes the %-escapes and "+" of a query part; false for a broken escape.
bool decoded(const std::string& text, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] != '%') {
            out += text[i];
        } else if (i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) {
            out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

// Text a parameter may hold: no control characters (a game may have its line ends and tabs).
bool printable(const std::string& value, bool lines)
{
    // Bytes from 0x20 up, except DEL, pass, so UTF-8 text passes too; only pgn may also hold line
    // ends and tabs.
    return std::all_of(value.begin(), value.end(), [lines](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 0x20 && u != 0x7f) || (lines && (c == '\n' || c == '\r' || c == '\t'));
    });
}

// The moves a PGN text holds, main line and variations, counted without the control:
// words that start like a move, outside comments, tags and escape lines.
int move_words(const std::string& pgn)
{
    // One pass, with a newline added past the end so the last word is counted. A word starts at a
    // file letter, a piece letter or O and ends at whitespace or a parenthesis, e.g. "1. e4 e5 2.
    // Nf3 {good} Nc6" counts e4, e5, Nf3 and Nc6 for 4, as "1." starts with a digit.
    int count = 0;
    bool inBrace = false, inLine = false;
    std::size_t wordStart = std::string::npos;
    for (std::size_t i = 0; i <= pgn.size(); ++i) {
        const char c = i < pgn.size() ? pgn[i] : '\n';
        // A % or [ counts only at a line's start, where escape lines and tags begin; a ; starts a
        // comment anywhere.
        const bool lineStart = i == 0 || pgn[i - 1] == '\n';
        if (inBrace) {
            inBrace = c != '}';
        } else if (inLine) {
            inLine = c != '\n';
        } else if (c == '{') {
            inBrace = true;
        } else if (c == ';' || (lineStart && (c == '%' || c == '['))) {
            inLine = true;
        } else if (wordStart == std::string::npos && std::string("abcdefghKQRBNO").find(c) != std::string::npos) {
            wordStart = i;
        }
        if (wordStart != std::string::npos && (std::isspace(static_cast<unsigned char>(c)) || c == ')' || c == '(')) {
            ++count;
            wordStart = std::string::npos;
        }
    }
    return count;
}

DiagramRequestRead refused(int status, std::string reason)
{
    // A refusal carries only its status and reason; its request stays default.
    DiagramRequestRead read;
    read.status = status;
    read.reason = std::move(reason);
    return read;
}

// Reads one name=value pair of the query into read.
bool read_pair(const std::string& pair, std::set<std::string>& seen, DiagramRequestRead& read)
{
    // A pair with no = has an empty value and is refused below as needing one.
    const auto equals = pair.find('=');
    std::string name, value;
    if (!decoded(pair.substr(0, equals), name) || (equals != std::string::npos && !decoded(pair.substr(equals + 1), value))) {
        // Only the first 40 characters of the raw pair go into the reason.
        read = refused(400, "a broken %-escape in " + pair.substr(0, 40));
        return false;
    }
    // The checks run in order (unknown, not for this endpoint, given twice, empty, control
    // characters) and the first that fails is the reason; only then does the reader run. An
    // unknown name is echoed only when printable, cut to 40 characters.
    const auto known = std::find_if(std::begin(kParameters), std::end(kParameters), [&](const Parameter& p) { return name == p.name; });
    std::string error;
    if (known == std::end(kParameters))
        error = "unknown parameter " + (printable(name, false) ? name.substr(0, 40) : std::string("with control characters"));
    else if (!(known->endpoints & bit(read.request.endpoint)))
        error = name + " does not apply here";
    else if (!seen.insert(name).second)
        error = name + " is given twice";
    else if (value.empty())
        error = name + " needs a value";
    else if (!printable(value, name == "pgn"))
        error = name + " holds a control character";
    else
        known->read(value, read.request, error);
    if (error.empty())
        return true;
    // refused replaces the whole read, dropping what earlier pairs set.
    read = refused(400, error);
    return false;
}

}  // namespace

DiagramRequestRead ReadDiagramRequest(const std::string& method, const std::string& target, const std::string& body)
{
    // The fragment is cut before the query is split, so a "#" never reaches a value.
    const std::string withoutFragment = target.substr(0, target.find('#'));
    const auto question = withoutFragment.find('?');
    const std::string path = withoutFragment.substr(0, question);
    const std::string query = question == std::string::npos ? "" : withoutFragment.substr(question + 1);
    const auto found = std::find_if(std::begin(kPaths), std::end(kPaths), [&](const Path& p) { return path == p.path; });
    if (found == std::end(kPaths))
        return refused(404, "there is no " + path.substr(0, 80) + " here (/board.png, /board.svg, /board.gif, /game.gif, /health)");
    // A POST is taken only by /game.gif; elsewhere it is a 405 with the path's methods.
    if (method == "POST" && found->endpoint != Endpoint::GameGif) {
        DiagramRequestRead read = refused(405, "only /game.gif takes a POST");
        read.allow = found->methods;
        return read;
    }
    DiagramRequestRead read;
    read.request.endpoint = found->endpoint;
    read.request.fen = kStartingFen;
    std::set<std::string> seen;
    // Pairs are split on &; empty ones, as in "a=1&&b=2" or after a trailing &, are skipped, and
    // the first bad pair ends the read with its refusal.
    for (std::size_t at = 0; at < query.size();) {
        const std::size_t amp = std::min(query.find('&', at), query.size());
        if (amp > at && !read_pair(query.substr(at, amp - at), seen, read))
            return read;
        at = amp + 1;
    }
    // Only /game.gif goes on to take a game.
    if (read.request.endpoint != Endpoint::GameGif)
        return read;
    // A POST's game is its body, so a pgn parameter with it is refused.
    if (method == "POST" && seen.count("pgn"))
        return refused(400, "a POST gives the game as its body, not as pgn");
    if (method == "POST")
        read.request.pgn = body;
    // Whitespace alone is no game.
    if (read.request.pgn.find_first_not_of(" \t\r\n") == std::string::npos)
        return refused(400, method == "POST" ? "the body holds no game" : "pgn is missing: the game to draw");
    // The moves are counted before the game is drawn, so a game over the limit is refused without
    // loading it.
    read.request.moves = move_words(read.request.pgn);
    if (read.request.moves > kMostGameMoves)
        return refused(400, "pgn: the game holds more than " + std::to_string(kMostGameMoves) + " moves");
    std::string reason;
    // A size not above 0 is not checked here.
    if (read.request.size > 0 && !GameWithinDrawing(read.request, read.request.size, reason))
        return refused(400, reason);
    return read;
}

bool GameWithinDrawing(const DiagramRequest& request, int side, std::string& reason)
{
    // The frames are the moves plus the first position, each side*side pixels, and 1ll keeps the
    // product in 64 bits; e.g. 100 moves at 400 pixels is 101 * 160000 = 16160000 against
    // kMostGamePixels.
    if ((request.moves + 1ll) * side * side <= kMostGamePixels)
        return true;
    reason = "pgn: " + std::to_string(request.moves) + " moves at " + std::to_string(side)
             + " pixels are more than one animation draws; ask for a smaller size (at most "
             + std::to_string(static_cast<int>(std::sqrt(kMostGamePixels / (request.moves + 1.0)))) + ")";
    return false;
}

std::string NormalForm(const DiagramRequest& request)
{
    const auto found = std::find_if(std::begin(kPaths), std::end(kPaths), [&](const Path& p) { return p.endpoint == request.endpoint; });
    std::string form = found->path;
    char separator = '?';
    // Parameters are written in table order, not query order, and those not sent are written with
    // the request's defaults, so "size=300&fen=X" and "fen=X&size=300" give one form.
    for (const Parameter& parameter : kParameters) {
        if (parameter.write && (parameter.endpoints & bit(request.endpoint))) {
            form += separator + std::string(parameter.name) + "=" + parameter.write(request);
            separator = '&';
        }
    }
    return form;
}

}  // namespace merrowin
