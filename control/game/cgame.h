#pragma once
// The game the control shows: its game lines (the main line and every variation), which
// of them is current, the game mode, the board orientation and the layout table. The
// control addresses everything about the position and the moves through it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "control/game/gamemodes.h"

namespace velmora {

class cgameline;
class cpgnfile;
class ctbl;
class ILayoutHost;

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

    // Empties the list of lines and marks the game initialised. The control passes
    // itself as the host the layout table lays out in (its size, and fitting the table
    // panel after each layout); without one the game works but cannot be laid out.
    void Initialize(ILayoutHost* host = nullptr);

    ctbl& tbl() const { return *m_tbl; }
    std::int32_t GameLines() const { return static_cast<std::int32_t>(m_lines.size()); }
    // The line at a position from 1 to GameLines, else nullptr.
    cgameline* GameLine(std::int32_t position) const;
    cgameline* CurrentGameLine() const;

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
    void Man(const std::string& square, const std::string& man);
    std::int32_t ManColor(const std::string& square) const;
    std::string BoardImage() const;
    void BoardImage(const std::string& image);

    // Appends an empty line with the key and makes it current (without showing it).
    cgameline* CreateGameLine(const std::string& key);
    // Removes a line, every line that branches from it, and every reference to them.
    void DeleteGameLine(cgameline* line);
    // Makes the line at a position current and shows it in the move grid.
    void SelectGameLine(std::int32_t position);
    cgameline* GamelineKeyToObject(const std::string& key) const;

    void ManMoved(const std::string& sourceSquare, const std::string& sourceMan,
                  const std::string& targetSquare, const std::string& targetMan);
    // Leaves the game with one empty main line.
    void ClearGame();
    // Set while a file's lines are built out of sight: lines are made without letting the
    // window system paint in between, and the lines a load drops are not drawn blank.
    bool Building() const { return m_building; }
    void Building(bool building) { m_building = building; }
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
    std::int32_t position_of(const cgameline* line) const;
    void forget_line(const cgameline* line);

    std::unique_ptr<ctbl> m_tbl;
    std::unique_ptr<cpgnfile> m_pgnFile;
    std::vector<std::unique_ptr<cgameline>> m_lines;
    std::int32_t m_current = 0;
    std::int32_t m_gameMode = gmSetup;
    std::int32_t m_fileType = 0;
    std::int32_t m_moveMode = 0;
    std::int32_t m_orientation = 1;
    bool m_initialized = false;
    bool m_building = false;
    bool m_trace = false;
};

}  // namespace velmora
