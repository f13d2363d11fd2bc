#pragma once
// Games and positions in and out of the main window: File > Open (a PGN file, standard or
// the control's dialect, with a chooser for a file of several games, or a FEN file), a
// FEN or PGN text from the clipboard or dropped on the window, and File > Save Game
// (standard PGN, or the dialect when asked for). Every outcome the user did not expect
// is told in a message.
#include <functional>
#include <string>

#include "program/boardcontrol.h"

class QWidget;

namespace merrowin {

inline constexpr const char* kOpenTitle = "Open Game or Position";
inline constexpr const char* kOpenFilter = "Games and positions (*.pgn *.fen);;All files (*)";
inline constexpr const char* kSaveGameTitle = "Save Game";
inline constexpr const char* kStandardPgnFilter = "Standard PGN (*.pgn)";
inline constexpr const char* kDialectPgnFilter = "PGN with game lines, velmora's own (*.pgn)";
inline constexpr const char* kGameSaved = "Game saved.";
inline constexpr const char* kNewGameName = "game.pgn";
inline constexpr const char* kNothingToPaste = "The clipboard holds no FEN or PGN text.";

// What the board took from a file or a text.
enum class Taken { Nothing, Position, Game };

class GameIO {
public:
    // firstDirectory is offered when no folder of games is stored yet.
    GameIO(BoardControl& board, QWidget* window, std::string firstDirectory);

    // Told of each file opened or saved (for the recent files) and of what the board took.
    std::function<void(const std::string& path)> fileUsed;
    std::function<void(Taken taken)> taken;

    // Asks for a file and opens it.
    Taken OpenDialog();
    // Opens a PGN or FEN file, told apart by what it holds.
    Taken OpenFile(const std::string& path);
    // Takes a FEN or PGN text, from the clipboard or dropped on the window.
    Taken TakeText(const std::string& text);
    // Asks for a file and saves the game there; true when it was written.
    bool SaveGame();

private:
    Taken take_fen(const std::string& fen);
    Taken take_pgn_text(const std::string& text, const std::string& name);
    Taken load_pgn_file(const std::string& path, const std::string& name);
    Taken report(Taken what);
    std::string game_directory() const;

    BoardControl& m_board;
    QWidget* m_window;
    std::string m_firstDirectory;
    std::string m_gameName = kNewGameName;  // offered when a game is saved
};

}  // namespace merrowin
