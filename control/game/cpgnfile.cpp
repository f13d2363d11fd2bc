#include "control/game/cpgnfile.h"

#include <fstream>

#include "control/core/cdebug.h"
#include "control/core/procedure.h"
#include "control/core/replacefile.h"
#include "control/core/itoolkit.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/game/pgngamebuilder.h"
#include "control/game/pgngametree.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovelist.h"
#include "control/notation/cpgnheader.h"
#include "control/notation/pgnreader.h"
#include "control/notation/pgntokenizer.h"
#include "control/notation/pgnwriter.h"

namespace velmora {

namespace {

// The busy pointer shows while a file is read, also when the reading ends early.
class busy_pointer {
public:
    busy_pointer() { Toolkit().BusyPointer(true); }
    ~busy_pointer() { Toolkit().BusyPointer(false); }
    busy_pointer(const busy_pointer&) = delete;
    busy_pointer& operator=(const busy_pointer&) = delete;
};

}  // namespace

cpgnfile::cpgnfile() : m_header(std::make_unique<cpgnheader>()), m_trace(TracingOn()) {}

cpgnfile::~cpgnfile() = default;

// The file is read whole, and into a tree, before anything of the game is touched, so a
// file that cannot be read leaves the game, its tags and its counters as they were.
std::int32_t cpgnfile::LoadPGNFile(const std::string& path)
{
    return run<std::int32_t>(m_trace, "cpgnfile", "LoadPGNFile", kNotRead, [&](std::int32_t& result) {
        std::string buffer;
        if (!m_game || !load_pgn_buffer(path, buffer))
            return;
        const PgnRead read = read_pgn(buffer);
        m_fileName = path;
        *m_header = cpgnheader();
        for (const PgnTag& tag : read.game.tags)
            if (const cpgnheader::Tag known = cpgnheader::FindTag(tag.name); known != cpgnheader::kTagCount)
                m_header->Value(known, tag.value);
        m_gamesInFile = read.survey.games;

        // Clearing the game leaves it its empty main line, on show, which the tree fills;
        // the other lines are made out of sight.
        busy_pointer busy;
        m_game->ClearGame();
        m_gameLine = m_game->GameLine(1);
        if (!m_gameLine)
            throw run_time_error("no main line");
        pgn_game_builder builder(*m_game);
        builder.build(read.game);
        if (read.unclosed)
            Toolkit().MessageBox("Major error");
        m_errors = read.errors;
        m_errors.insert(m_errors.end(), builder.errors().begin(), builder.errors().end());
        m_plies = builder.plies();
        select_lines();
        m_game->SelectGameLine(1);
        result = m_errors.empty() ? kLoaded : kReadWithErrors;
    }, path);
}

// Reads the whole file; false when it cannot be read or holds nothing but blanks (after
// a byte-order mark).
bool cpgnfile::load_pgn_buffer(const std::string& path, std::string& buffer)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0)
        return false;
    in.seekg(0, std::ios::beg);
    buffer.resize(static_cast<std::size_t>(size));
    if (!in.read(buffer.data(), size))
        return false;
    for (char c : without_byte_order_mark(buffer))
        if (!is_pgn_blank(c))
            return true;
    return false;
}

// Every line shows its first move (the main line its start); the caller then shows the
// main line.
void cpgnfile::select_lines()
{
    for (std::int32_t i = 1; i <= m_game->GameLines(); ++i) {
        cmovelist& list = m_game->GameLine(i)->MoveList();
        if (i == 1) {
            list.SelectCell(0, 0);
            continue;
        }
        const cmovecell* cell = list.MoveCell(1, 1);
        list.SelectCell(1, cell && cell->CellType() == kCellMove ? 1 : 2);
    }
}

std::int32_t cpgnfile::SavePGNFile(const std::string& path)
{
    return run<std::int32_t>(m_trace, "cpgnfile", "SavePGNFile", 1,
                             [&](std::int32_t& result) { result = save(path, false); }, path);
}

std::int32_t cpgnfile::SaveStandardPGN(const std::string& path)
{
    return run<std::int32_t>(m_trace, "cpgnfile", "SaveStandardPGN", 1,
                             [&](std::int32_t& result) { result = save(path, true); }, path);
}

std::int32_t cpgnfile::save(const std::string& path, bool standard)
{
    if (!m_game)
        return 1;
    // A comment still being edited belongs to the line on show.
    if (cgameline* current = m_game->CurrentGameLine())
        current->MoveList().FlushComments();
    const PgnGame tree = pgn_tree_of_game(*m_game, *m_header, standard);
    return write_file(path, standard ? write_standard_pgn(tree) : write_dialect_pgn(tree)) ? 0 : 1;
}

// Replaces the target through a temporary file and a rename, so that a failed save never
// leaves half a file.
bool cpgnfile::write_file(const std::string& path, const std::string& text)
{
    return ReplaceFile(path, text, FileSync::Yes).ok;
}

void cpgnfile::SetTrace()
{
    m_trace = TracingOn();
    m_header->SetTrace();
}

}  // namespace velmora
