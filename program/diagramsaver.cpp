#include "program/diagramsaver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <optional>

#include "program/bgenutil.h"
#include "program/diagramboard.h"
#include "program/diagramoptions.h"
#include "program/diagramwriter.h"
#include "program/gameanimation.h"
#include "program/prompts.h"

namespace merrowin {

namespace member = velmora::member;

namespace {

// Shows the busy pointer for a scope.
class BusyPointer {
public:
    BusyPointer() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }
};

bool is_pattern(const std::string& file)
{
    return file.find_first_of("*?") != std::string::npos;
}


// Asks for a path with request; nullopt, having told the user why, when nothing should be
// written: cancelled, not a file name, an extension the caller refuses, or a file that is
// there and is not to be replaced. The folder is remembered for the next save.
std::optional<std::string> ask_path(QWidget* parent, const SaveFileRequest& request,
                                    const std::function<bool(const std::string&)>& takes, const char* refusal)
{
    const auto path = Prompts::SaveFile(parent, request);
    if (!path) {
        Prompts::Message(parent, kSaveCancelled);
        return std::nullopt;
    }
    std::string directory, file, name, extension;
    SplitPath(*path, directory, file);
    SplitFileExtension(file, name, extension);
    WriteIniValue("Paths", "LastSavePath", directory);
    // A pattern such as "*.jpg" is what a dialog filters by, never a file to create.
    if (file.empty() || is_pattern(file)) {
        Prompts::Message(parent, "\"" + file + "\" is not a file name: choose a name such as " + request.fileName + ".");
        return std::nullopt;
    }
    if (!takes(extension)) {
        Prompts::Message(parent, refusal);
        return std::nullopt;
    }
    if (std::filesystem::exists(*path)
        && !Prompts::Question(parent, file + " already exists.\nDo you want to replace it?")) {
        Prompts::Message(parent, kSaveCancelled);
        return std::nullopt;
    }
    return path;
}

// The frames are drawn as the window draws its board: its sizes, labels, captured men,
// orientation and colours, whatever the settings file says.
void take_look(DiagramBoard& frames, BoardControl& board)
{
    BoardControl& to = frames.Board();
    for (const std::int32_t id : {member::LightSquareColor, member::DarkSquareColor, member::BoardColor, member::LabelColor})
        to.Set(id, board.Int(id));
    frames.SetOrientation(board.Int(member::BoardOrientation));
}

// The board's game goes through a PGN file of its own into the second control, which
// steps it from its first ply to its last.
velmora::WriteResult write_game_gif(const ControlEntryPoints& entry, BoardControl& board, const std::string& path)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return {false, "cannot make a temporary folder: " + folder.errorString().toStdString()};
    const std::string pgn = folder.filePath("game.pgn").toStdString();
    if (board.CallInt(member::SaveStandardPGN, {pgn}, 1) != 0)
        return {false, "the board control could not write the game" + (board.LastError().empty() ? "" : ": " + board.LastError())};
    const DiagramLook look{board.Int(member::BoardSquareSize), false, board.Bool(member::ShowBoardLabels),
                           board.Bool(member::ShowCapturedMen), ""};
    DiagramBoard frames(entry, look);
    take_look(frames, board);
    std::string error;
    std::vector<std::string> notes;
    if (frames.SetGame(pgn, 0, error, notes) != GameShown::Shown
        || !frames.Mark(DiagramMarks{"", "", "auto", false}, error))
        return {false, error};
    QByteArray bytes;
    if (AnimateGame(frames, PlanWithDelay(DiagramOptions{}.delay), bytes, error) != AnimationOutcome::Done)
        return {false, error};
    return velmora::WriteFileAtomically(path, bytes);
}

}  // namespace

bool SaveDiagram(BoardControl& board, QWidget* parent, const std::string& firstDirectory)
{
    const SaveFileRequest request{kSaveTitle, ReadIniValue("Paths", "LastSavePath", firstDirectory), kSaveFileName,
                                  kSaveFilter};
    std::optional<DiagramFormat> format;
    const auto path = ask_path(parent, request, [&](const std::string& extension) {
        format = DiagramFormatOfExtension(extension);
        return format && *format != DiagramFormat::Svg && *format != DiagramFormat::Pdf;
    }, kBadExtension);
    if (!path)
        return false;
    velmora::WriteResult result;
    {
        BusyPointer busy;
        // Let the board finish painting before its pixels are copied.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        result = WriteDiagram(board, *path, *format);
    }
    Prompts::Message(parent, result.ok ? kDiagramSaved : "The diagram was not saved: " + result.error);
    return result.ok;
}

bool ExportGameGif(const ControlEntryPoints& entry, BoardControl& board, QWidget* parent,
                   const std::string& firstDirectory)
{
    const SaveFileRequest request{kExportTitle, ReadIniValue("Paths", "LastSavePath", firstDirectory),
                                  kExportFileName, kExportFilter};
    const auto path = ask_path(parent, request, [](const std::string& extension) {
        return DiagramFormatOfExtension(extension) == DiagramFormat::Gif;
    }, kExportExtension);
    if (!path)
        return false;
    velmora::WriteResult result{false, ""};
    {
        BusyPointer busy;
        result = write_game_gif(entry, board, *path);
    }
    Prompts::Message(parent, result.ok ? kGameExported : "The game was not exported: " + result.error);
    return result.ok;
}

}  // namespace merrowin
