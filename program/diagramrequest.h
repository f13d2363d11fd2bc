#pragma once
// What a request to the diagram service asks for, read from its path and query (and, for
// a game, its body): the endpoint and its parameters, checked one by one against a table,
// so a parameter that is unknown, repeated, empty, out of range or not for this endpoint
// is refused with a one-line reason. The normal form names the picture whatever the
// spelling of the request, and gives the answer's ETag.
#include <string>

namespace merrowin {

enum class Endpoint { BoardPng, BoardSvg, BoardGif, GameGif, Health };

struct DiagramRequest {
    Endpoint endpoint = Endpoint::BoardPng;
    std::string fen;            // the whole FEN, missing fields given their usual values
    int orientation = 1;        // 1: white at the bottom, 2: black
    int size = 0;               // pixels of the picture's side; 0: the control's own size
    bool coordinates = true;    // file and rank labels
    std::string pgn;            // /game.gif: the game
    int moves = 0;              // /game.gif: the most plies the game can show (main line and variations)
    std::string lastMove;       // "e2e4", "" for none
    bool check = false;         // a king in check marked
    std::string arrows;         // "Ge2e4,Rd1d8", as written again
    std::string squares;        // "Ya3,Gc3"
    std::string colors;         // a theme's name or "#rrggbb,#rrggbb"; "" for the settings' colours
};

// The outcome of reading a request: status 200 with the request, or the status to answer
// and its reason.
struct DiagramRequestRead {
    int status = 200;
    std::string reason;
    DiagramRequest request;
    std::string allow;          // with 405: the methods the path takes
};

// Reads method and target ("/board.png?fen=..."); body is a POST's body.
DiagramRequestRead ReadDiagramRequest(const std::string& method, const std::string& target, const std::string& body);

// The request in one spelling: what is drawn, in a fixed order, with the game's digest.
std::string NormalForm(const DiagramRequest& request);

// The most moves (main line and variations) a game for /game.gif may hold.
constexpr int kMostGameMoves = 1000;

// The most pixels the frames of one /game.gif may draw together: a whole game of the most
// moves at 512 pixels, or 64 plies at 2048, so no request keeps a worker busy for long.
constexpr long long kMostGamePixels = 1ll << 28;

// Whether the game's frames at side pixels (each frame side by side) stay within
// kMostGamePixels; false with a one-line reason.
bool GameWithinDrawing(const DiagramRequest& request, int side, std::string& reason);

// The smallest and largest size a request may ask for.
constexpr int kSmallestSize = 16;
constexpr int kLargestSize = 2048;

}  // namespace merrowin
