#pragma once
// The PGN file object of a game: reads a PGN file into the game's lines and writes them
// back. A file is read into a plain tree first (control/notation/pgnreader.h), in the
// control's own dialect, where every variation is a section of its own headed by a
// game-line record, or in standard PGN with parenthesised variations; the game's lines are
// then built from the tree in one step (pgngamebuilder.h). A save makes the tree from the
// game's move tree (pgngametree.h) and writes it in the dialect (SavePGNFile) or in
// standard PGN for other chess programs (SaveStandardPGN).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora {

class cgame;
class cgameline;
class cpgnheader;

class cpgnfile {
public:
    // What LoadPGNFile answers.
    static constexpr std::int32_t kLoaded = 0;
    static constexpr std::int32_t kNotRead = 1;
    static constexpr std::int32_t kReadWithErrors = 2;

    cpgnfile();
    ~cpgnfile();
    cpgnfile(const cpgnfile&) = delete;
    cpgnfile& operator=(const cpgnfile&) = delete;

    cgame* Game() const { return m_game; }
    void Game(cgame* game) { m_game = game; }
    // The line that receives moves and comments while a file is read.
    cgameline* GameLine() const { return m_gameLine; }
    void GameLine(cgameline* line) { m_gameLine = line; }
    // The path of the last load that could read its file.
    const std::string& PGNFileName() const { return m_fileName; }
    // The tag pairs the last load brought in; a save writes them.
    cpgnheader& Header() const { return *m_header; }

    // Reads a file into the game: 0 when it was read, 1 when it is missing, empty or
    // unreadable (the game, its tags and counters are then left as they were), 2 when it
    // was read but some of it could not be (LoadErrors says what). A readable file
    // replaces the game, its tags and counters whole.
    std::int32_t LoadPGNFile(const std::string& path);
    // Why the last load answered 2, one text per fault.
    const std::vector<std::string>& LoadErrors() const { return m_errors; }
    // How many games the last loaded file held; the first of them was loaded.
    std::int32_t GamesInFile() const { return m_gamesInFile; }
    // The number of moves the last load recorded, over all lines, each move once.
    std::int32_t PliesLoaded() const { return m_plies; }

    // Writes the game in the dialect; 0 when written, 1 when the file could not be
    // written, in which case a file that was there is left as it was.
    std::int32_t SavePGNFile(const std::string& path);
    // Writes the game as standard PGN; 0 or 1 as above.
    std::int32_t SaveStandardPGN(const std::string& path);

    void SetTrace();
    std::string Module() const { return "cpgnfile"; }

private:
    static bool load_pgn_buffer(const std::string& path, std::string& buffer);
    void select_lines();
    std::int32_t save(const std::string& path, bool standard);
    static bool write_file(const std::string& path, const std::string& text);

    cgame* m_game = nullptr;
    cgameline* m_gameLine = nullptr;
    std::unique_ptr<cpgnheader> m_header;
    std::string m_fileName;
    std::vector<std::string> m_errors;
    std::int32_t m_gamesInFile = 0;
    std::int32_t m_plies = 0;
    bool m_trace = false;
};

}  // namespace velmora
