/*
 * Reads a file or text and checks its first non-blank line for FEN, or else the whole text for
 * PGN. A position goes to the board directly, and a chosen game goes through a temporary file to
 * LoadGame. Saving asks for a path and a filter, then calls the board's save member for that
 * filter. The last folder used is kept with WriteIniValue under Paths and LastGamePath, and
 * callers hear of results through fileUsed and taken.
 */
#include "program/gameio.h"

#include <QDir>
#include <QTemporaryFile>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "program/bgenutil.h"
#include "program/commandline.h"
#include "program/pgndatabase.h"
#include "program/prompts.h"

namespace merrowin {

namespace member = velmora::member;

namespace {

// 64u << 20 is 64 MiB, 67,108,864 bytes.
constexpr std::size_t kMostFileBytes = 64u << 20;  // larger files are not games or positions

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    // For "  e4 \r\n" the first and last kept characters are 'e' and '4', giving "e4".
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The first line of a text that is not blank.
std::string first_line(const std::string& text)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!trimmed(line).empty())
            return trimmed(line);
    return "";
}

std::optional<std::string> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text;
    // One byte more than the limit is read so a longer file shows itself: a gcount above
    // kMostFileBytes refuses the file just as an unreadable one is refused.
    text.resize(kMostFileBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad() || static_cast<std::size_t>(in.gcount()) > kMostFileBytes)
        return std::nullopt;
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

std::string file_name(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

std::vector<GameRow> rows_of(const std::vector<PgnGame>& games)
{
    std::vector<GameRow> rows;
    for (const PgnGame& game : games)
        rows.push_back({game.white, game.black, game.event, game.result});
    return rows;
}

}  // namespace

GameIO::GameIO(BoardControl& board, QWidget* window, std::string firstDirectory)
    : m_board(board), m_window(window), m_firstDirectory(std::move(firstDirectory))
{
}

std::string GameIO::game_directory() const
{
    return ReadIniValue("Paths", "LastGamePath", m_firstDirectory);
}

Taken GameIO::OpenDialog()
{
    const auto path = Prompts::OpenFile(m_window, {kOpenTitle, game_directory(), "", kOpenFilter});
    if (!path)
        return Taken::Nothing;
    std::string directory, name;
    SplitPath(*path, directory, name);
    // The folder is stored as soon as a file is picked, so it is remembered even when that file
    // cannot be read.
    WriteIniValue("Paths", "LastGamePath", directory);
    return OpenFile(*path);
}

Taken GameIO::OpenFile(const std::string& path)
{
    const auto text = read_file(path);
    // A file holding only whitespace is told as unreadable too.
    if (!text || trimmed(*text).empty()) {
        Prompts::Message(m_window, file_name(path) + " could not be read.");
        return Taken::Nothing;
    }
    std::string why;
    Taken what = Taken::Nothing;
    // FEN is tried first and on the first non-blank line alone, so any further lines of a FEN file
    // are ignored.
    if (LooksLikeFen(first_line(*text), why))
        what = take_fen(first_line(*text));
    else if (LooksLikePgn(*text))
        what = take_pgn_text(*text, file_name(path));
    else
        Prompts::Message(m_window, file_name(path) + " holds no game in PGN and no position in FEN.");
    if (what != Taken::Nothing) {
        // Only a game changes the name offered on save; a position opened from a file keeps the
        // name of the game before it.
        if (what == Taken::Game)
            m_gameName = file_name(path);
        // fileUsed hears only of files from which the board took something.
        if (fileUsed)
            fileUsed(path);
    }
    return what;
}

// A game from a text has no file of its own: a save offers a new name, not that of the
// file opened before.
Taken GameIO::TakeText(const std::string& text)
{
    std::string why;
    Taken what = Taken::Nothing;
    if (LooksLikeFen(first_line(text), why))
        what = take_fen(first_line(text));
    else if (LooksLikePgn(text))
        what = take_pgn_text(text, "The text");
    else
        Prompts::Message(m_window, kNothingToPaste);
    // Both a position and a game from a text set the offered name to kNewGameName.
    if (what != Taken::Nothing)
        m_gameName = kNewGameName;
    return what;
}

// A position taken in is a game of its own, in set-up mode too, where the control would
// keep the moves (and the tags) of the game on show. It is tried on the board first, so a
// position the board refuses leaves that game as it was.
Taken GameIO::take_fen(const std::string& fen)
{
    const std::string complete = CompleteFen(fen);
    if (!m_board.Set(member::FEN, complete)) {
        Prompts::Message(m_window, "The board cannot show this position: " + m_board.LastError());
        return Taken::Nothing;
    }
    m_board.Call(member::ClearGame);
    // The same text just passed the trial, so this second Set's result is not checked; it puts
    // complete on the board after ClearGame.
    m_board.Set(member::FEN, complete);
    return report(Taken::Position);
}

// A file of several games lets the user choose one; the control reads the first game of
// what it is given, so the chosen game goes to it alone.
Taken GameIO::take_pgn_text(const std::string& text, const std::string& name)
{
    const std::vector<PgnGame> games = SplitPgnGames(text);
    std::size_t chosen = 0;
    // A single game, or none found by the split, goes on without asking.
    if (games.size() > 1) {
        const auto pick = Prompts::ChooseGame(m_window, rows_of(games));
        if (!pick)
            return Taken::Nothing;
        chosen = *pick;
    }
    QTemporaryFile file(QDir::tempPath() + "/merrowin-XXXXXX.pgn");
    // With no games split out, the whole text is handed on as it is.
    const std::string& game = games.empty() ? text : games[chosen].text;
    // The flush puts every byte in the file before the control reads it by path; the file stays
    // open until the return, when the QTemporaryFile is destroyed and removes it.
    if (!file.open() || file.write(game.data(), static_cast<qint64>(game.size())) != static_cast<qint64>(game.size())
        || !file.flush()) {
        Prompts::Message(m_window, "The game could not be read: no temporary file can be written.");
        return Taken::Nothing;
    }
    return load_pgn_file(file.fileName().toStdString(), name);
}

Taken GameIO::load_pgn_file(const std::string& path, const std::string& name)
{
    // LoadGame's answer: 0 is a game read whole, 2 a game read only as far as its last readable
    // move, anything else nothing taken.
    switch (m_board.LoadGame(path).answer) {
    case 0:
        break;
    case 2:
        Prompts::Message(m_window, "Some moves of " + name + " could not be read: the game goes as far as the "
                                   "last move that could.");
        break;
    default:
        Prompts::Message(m_window, name + " could not be read.");
        return Taken::Nothing;
    }
    return report(Taken::Game);
}

Taken GameIO::report(Taken what)
{
    if (taken)
        taken(what);
    return what;
}

bool GameIO::SaveGame()
{
    const SaveFileRequest request{kSaveGameTitle, game_directory(), m_gameName,
                                  std::string(kStandardPgnFilter) + ";;" + kDialectPgnFilter};
    const auto chosen = Prompts::SaveFileAs(m_window, request);
    if (!chosen)
        return false;
    std::string path = chosen->path, directory, name, stem, extension;
    SplitPath(path, directory, name);
    SplitFileExtension(name, stem, extension);
    // A chosen path ending in a separator leaves no name to save under.
    if (name.empty()) {
        Prompts::Message(m_window, "Choose a name for the game, such as game.pgn.");
        return false;
    }
    // "game" becomes "game.pgn", while "game.txt" keeps its own extension.
    if (extension.empty())
        path += ".pgn";
    // The folder is remembered before the overwrite question, so declining still keeps it.
    WriteIniValue("Paths", "LastGamePath", directory);
    // The existence test uses the path with any added extension, which is the file that would be
    // written.
    if (std::filesystem::exists(path)
        && !Prompts::Question(m_window, file_name(path) + " already exists.\nDo you want to replace it?"))
        return false;
    // The dialect depends only on the filter picked, compared as text; the extension plays no
    // part.
    const bool dialect = chosen->filter == kDialectPgnFilter;
    const std::int32_t result =
        m_board.CallInt(dialect ? member::SavePGNFile : member::SaveStandardPGN, {path}, 1);
    if (result != 0) {
        Prompts::Message(m_window, "The game was not saved: " + path + " could not be written.");
        return false;
    }
    // A successful save makes this file's name the next one offered.
    m_gameName = file_name(path);
    if (fileUsed)
        fileUsed(path);
    Prompts::Message(m_window, kGameSaved);
    return true;
}

}  // namespace merrowin
