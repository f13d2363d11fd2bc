#pragma once
// The game the control shows: its game lines (the main line and every variation), which
// of them is current and which is on show, the game mode and the board orientation. The
// control addresses everything about the position and the moves through it; whoever shows
// the game listens (IGameListener).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "control/chess/types.h"
#include "control/game/gamemodes.h"
#include "control/game/igamelistener.h"

namespace velmora {

class cgameline;
class cpgnfile;
class IMoveLine;

// The game modes, as the control's type library names them.
using enumGameMode::bsLocked;
using enumGameMode::gmPlay;
using enumGameMode::gmSetup;

class cgame {
public:
    cgame();
    ~cgame();
    cgame(const cgame&) = delete;
    cgame& operator=(const cgame&) = delete;

    // Empties the list of lines and marks the game initialised.
    void Initialize();

    // The one told which line is on show, and of writes of the mode and the orientation;
    // nullptr for none. Not owned. A new listener is told at once which line is on show.
    IGameListener* Listener() const { return m_listener; }
    void Listener(IGameListener* listener);

    std::int32_t GameLines() const { return static_cast<std::int32_t>(m_lines.size()); }
    // The line at a position from 1 to GameLines, else nullptr.
    cgameline* GameLine(std::int32_t position) const;
    cgameline* CurrentGameLine() const;
    // The line on show, nullptr while none is.
    cgameline* ShownGameLine() const { return m_shown; }

    std::int32_t GameMode() const { return m_gameMode; }
    void GameMode(std::int32_t mode);
    std::int32_t MoveMode() const { return m_moveMode; }
    void MoveMode(std::int32_t mode) { m_moveMode = mode; }
    // Which side is at the bottom of the board: 1 white, 2 black.
    std::int32_t Orientation() const { return m_orientation; }
    void Orientation(std::int32_t orientation);
    std::int32_t AbstractionType() const;
    void AbstractionType(std::int32_t type);
    std::int32_t FileType() const { return m_fileType; }

    // The current line's board; "" and 0 without a current line, where writes do nothing.
    std::string Man(const std::string& square) const;
    // The man on a square of the current line's board; kNoMan without a current line.
    char ManOn(Square square) const;
    void Man(const std::string& square, const std::string& man);
    std::int32_t ManColor(const std::string& square) const;
    std::string BoardImage() const;
    void BoardImage(const std::string& image);

    // Appends an empty line with the key and makes it current (without showing it).
    cgameline* CreateGameLine(const std::string& key);
    // Removes a line, every line that branches from it, and every reference to them.
    void DeleteGameLine(const IMoveLine* line);
    // Makes the line at a position current and shows it in the move grid.
    void SelectGameLine(std::int32_t position);
    cgameline* GamelineKeyToObject(const std::string& key) const;

    // A man movement: source square and man, target square and man (no square, kNoMan for
    // none), handed to the current line. The texts' form reads them first.
    void ManMoved(Square sourceSquare, char sourceMan, Square targetSquare, char targetMan);
    void ManMoved(const std::string& sourceSquare, const std::string& sourceMan,
                  const std::string& targetSquare, const std::string& targetMan);
    // Leaves the game with one empty main line.
    void ClearGame();
    // Starts a new game from the starting position.
    void SetStartingPosition();

    // The PGN file object that reads and writes this game.
    cpgnfile& PGNFile() const { return *m_pgnFile; }
    // Reads a PGN file into the game, replacing it: 0 read, 1 not read (the game is left
    // as it was), 2 read with errors.
    std::int32_t LoadPGNFile(const std::string& path);
    // Writes the game as a PGN file in the control's dialect: 0 written, 1 not written.
    std::int32_t SavePGNFile(const std::string& path);
    // Writes the game as standard PGN, for other chess programs: 0 written, 1 not written.
    std::int32_t SaveStandardPGN(const std::string& path);

    void SetTrace();
    std::string Module() const { return "cgame"; }

private:
    std::int32_t position_of(const IMoveLine* line) const;
    void forget_line(const IMoveLine* line);
    // Puts a line on show (nullptr: none) and tells the listener when that changes.
    void show(cgameline* line);

    IGameListener* m_listener = nullptr;
    cgameline* m_shown = nullptr;
    std::unique_ptr<cpgnfile> m_pgnFile;
    std::vector<std::unique_ptr<cgameline>> m_lines;
    std::int32_t m_current = 0;
    std::int32_t m_gameMode = gmSetup;
    std::int32_t m_fileType = 0;
    std::int32_t m_moveMode = 0;
    std::int32_t m_orientation = 1;
    bool m_initialized = false;
    bool m_trace = false;
};

}  // namespace velmora
