#include "control/notation/cpgnfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "control/core/cdebug.h"
#include "control/core/procedure.h"
#include "control/display/ctbl.h"
#include "control/display/ctblgrid.h"
#include "control/game/cgame.h"
#include "control/game/cgameline.h"
#include "control/movelist/cmovecell.h"
#include "control/movelist/cmovelist.h"
#include "control/notation/cpgnheader.h"
#include "control/notation/pgnbuilder.h"
#include "control/notation/pgntokenizer.h"
#include "control/notation/pgnwriter.h"

namespace velmora {

namespace {

// Takes the move grid from the layout table while the lines of a file are built, and
// gives it back, also when the building ends early: every line then binds it again and
// the grid is written once, instead of after every move and variation of the file.
class grid_set_aside {
public:
    explicit grid_set_aside(cgame& game) : m_table(game.tbl().TblGrid()), m_grid(m_table.kMoveGrid())
    {
        if (m_grid)
            m_table.kMoveGrid(nullptr);
    }
    ~grid_set_aside() { give_back(); }
    grid_set_aside(const grid_set_aside&) = delete;
    grid_set_aside& operator=(const grid_set_aside&) = delete;

    void give_back()
    {
        if (!m_grid)
            return;
        m_table.kMoveGrid(m_grid);
        m_grid = nullptr;
    }

private:
    ctblgrid& m_table;
    IGrid* m_grid;
};

}  // namespace

cpgnfile::cpgnfile() : m_header(std::make_unique<cpgnheader>()), m_trace(TracingOn()) {}

cpgnfile::~cpgnfile() = default;

// The file is read whole before anything of the game is touched, so a file that cannot
// be read leaves the game, its tags and its counters as they were.
std::int32_t cpgnfile::LoadPGNFile(const std::string& path)
{
    return run<std::int32_t>(m_trace, "cpgnfile", "LoadPGNFile", kNotRead, [&](std::int32_t& result) {
        std::string buffer;
        if (!m_game || !load_pgn_buffer(path, buffer))
            return;
        m_fileName = path;
        *m_header = cpgnheader();
        m_errors.clear();
        m_plies = 0;
        const PgnSurvey survey = survey_pgn(buffer);
        m_gamesInFile = survey.games;

        // Clearing the game leaves it its empty main line, which the file fills.
        grid_set_aside aside(*m_game);
        m_game->ClearGame();
        m_gameLine = m_game->GameLine(1);
        if (!m_gameLine)
            throw run_time_error("no main line");
        pgn_builder builder(*m_game, *m_gameLine, *m_header, survey.standard);
        builder.build(buffer);
        m_errors = builder.errors();
        m_plies = builder.plies();
        aside.give_back();
        for (std::int32_t i = 1; i <= m_game->GameLines(); ++i)
            m_game->GameLine(i)->MoveList().Initialize(m_game->GameLine(i));
        select_lines();
        result = m_errors.empty() ? kLoaded : kReadWithErrors;
    }, path);
}

// Reads the whole file; false when it cannot be read or holds nothing but blanks.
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
    for (char c : buffer)
        if (!is_pgn_blank(c))
            return true;
    return false;
}

// Every line shows its first move (the main line its start), and the main line is shown.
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
    m_game->SelectGameLine(1);
}

std::int32_t cpgnfile::SavePGNFile(const std::string& path)
{
    return run<std::int32_t>(m_trace, "cpgnfile", "SavePGNFile", 1, [&](std::int32_t& result) {
        if (!m_game)
            return;
        // A comment still being edited belongs to the line on show.
        if (cgameline* current = m_game->CurrentGameLine())
            current->MoveList().FlushComments();
        result = write_file(path, dialect_game_text(*m_game, *m_header)) ? 0 : 1;
    }, path);
}

std::int32_t cpgnfile::SaveStandardPGN(const std::string& path)
{
    return run<std::int32_t>(m_trace, "cpgnfile", "SaveStandardPGN", 1, [&](std::int32_t& result) {
        if (!m_game)
            return;
        if (cgameline* current = m_game->CurrentGameLine())
            current->MoveList().FlushComments();
        result = write_file(path, standard_game_text(*m_game, *m_header)) ? 0 : 1;
    }, path);
}

// Writes a temporary file beside the target and renames it over the target, so that a
// failed save never leaves half a file; the target keeps its permissions.
bool cpgnfile::write_file(const std::string& path, const std::string& text)
{
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    bool written = true;
    for (std::size_t at = 0; written && at < text.size();) {
        const ssize_t count = ::write(fd, text.data() + at, text.size() - at);
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        if (written)
            at += static_cast<std::size_t>(count);
    }
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temp.c_str(), path.c_str()) == 0)
        return true;
    ::unlink(temp.c_str());
    return false;
}

void cpgnfile::SetTrace()
{
    m_trace = TracingOn();
    m_header->SetTrace();
}

}  // namespace velmora
