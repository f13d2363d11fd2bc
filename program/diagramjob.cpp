#include "program/diagramjob.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryFile>
#include <QWidget>
#include <fstream>
#include <future>

#include "program/bgenutil.h"
#include "program/controlsetup.h"
#include "program/diagramwriter.h"
#include "program/pendingwrites.h"

namespace merrowin {

namespace member = velmora::member;

namespace {

constexpr const char* kStartingFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The first field of a FEN: where the men stand.
std::string placement_of(const std::string& fen)
{
    const auto start = fen.find_first_not_of(" \t");
    return start == std::string::npos ? "" : fen.substr(start, fen.find_first_of(" \t", start) - start);
}

std::future<velmora::WriteResult> ready(velmora::WriteResult result)
{
    std::promise<velmora::WriteResult> done;
    done.set_value(std::move(result));
    return done.get_future();
}

// The board of a command-line run, with its offscreen window.
class JobBoard {
public:
    JobBoard(const CommandLine& line, const ControlEntryPoints& entry) : m_board(entry, &m_host)
    {
        ApplyDesignSettings(m_board);
        ApplyStoredSettings(m_board);
        if (line.size > 0)
            m_board.Set(member::BoardSquareSize, std::int32_t{line.size});
        if (line.noLabels)
            m_board.Set(member::ShowBoardLabels, false);
        if (line.noCaptured)
            m_board.Set(member::ShowCapturedMen, false);
        if (line.flip)
            FlipBoard(m_board);
        // The window stays hidden while it only gives pixel pictures: a grab paints what it
        // needs, and a hidden window is not repainted each time a position is set up.
        m_host.setAttribute(Qt::WA_DontShowOnScreen);
        ResizeTable(m_board);
        m_host.resize(m_board.Widget()->size());
        m_board.Call(member::SetStartingPosition);
    }

    // Sets the position of a FEN text; false with a reason when the control cannot take it.
    bool SetFen(const std::string& fen, std::string& error)
    {
        // A diagram shows only where the men stand, and the starting position needs no
        // loader: the control sets it up itself.
        if (placement_of(fen) == placement_of(kStartingFen)) {
            m_board.Call(member::SetStartingPosition);
            return true;
        }
        if (!m_fenFile.isOpen() && !m_fenFile.open()) {
            error = "cannot make a temporary file: " + m_fenFile.errorString().toStdString();
            return false;
        }
        const std::string pgn = PgnForFen(fen);
        m_fenFile.resize(0);
        m_fenFile.seek(0);
        m_fenFile.write(pgn.data(), static_cast<qint64>(pgn.size()));
        m_fenFile.flush();
        if (m_board.LoadPgn(m_fenFile.fileName().toStdString()))
            return true;
        error = m_board.LastError();
        return false;
    }

    // Loads a game and shows the position after ply half-moves (the last one when ply < 0).
    bool SetGame(const std::string& path, int ply, std::string& error)
    {
        if (!m_board.LoadPgn(path)) {
            error = m_board.LastError();
            return false;
        }
        if (ply < 0) {
            press(Qt::Key_End);
        } else {
            press(Qt::Key_Home);
            for (int i = 0; i < ply; ++i)
                press(Qt::Key_Down);
        }
        return true;
    }

    // Writes the board to path. A pixel picture at its own size is taken here and encoded
    // and written on another thread, so the next position can be set up meanwhile; the
    // result comes when the write is done. Vector and scaled pictures need the control
    // itself and are drawn and written at once.
    std::future<velmora::WriteResult> Write(const std::string& path, int scale)
    {
        std::string directory, file, name, extension;
        SplitPath(path, directory, file);
        SplitFileExtension(file, name, extension);
        const auto format = DiagramFormatOfExtension(extension);
        if (!format)
            return ready({false, path + ": the name must end in .png, .bmp, .gif, .jpg, .svg or .pdf"});
        const auto raster = velmora::ImageFormatOfExtension(extension);
        if (!raster || scale > 1) {
            m_host.show();  // drawings are rendered from the window as it is on show
            return ready(WriteDiagram(m_board, path, *format, scale));
        }
        QImage picture = m_board.BoardPicture(m_board.Bool(member::ShowCapturedMen));
        if (picture.isNull())
            return ready({false, m_board.LastError()});
        return std::async(std::launch::async, [picture = std::move(picture), path, format = *raster] {
            return velmora::WriteImageFile(picture, path, format);
        });
    }

    bool CanLoadPositions() const { return m_board.CanLoadPgn(); }

private:
    void press(Qt::Key key)
    {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(m_board.Widget(), &down);
        QApplication::sendEvent(m_board.Widget(), &up);
    }

    QWidget m_host;
    BoardControl m_board;
    QTemporaryFile m_fenFile{QDir::tempPath() + "/merrowin-XXXXXX.pgn"};
};

int run_single(JobBoard& board, const CommandLine& line, std::ostream& err)
{
    std::string error;
    if (!line.fen.empty() && !board.SetFen(line.fen, error)) {
        err << "merrowin: " << error << "\n";
        return board.CanLoadPositions() ? ExitBadArguments : ExitNoControl;
    }
    if (!line.pgn.empty() && !board.SetGame(line.pgn, line.ply, error)) {
        err << "merrowin: " << error << "\n";
        return board.CanLoadPositions() ? ExitWriteFailed : ExitNoControl;
    }
    const velmora::WriteResult result = board.Write(line.out, line.scale).get();
    if (!result.ok) {
        err << "merrowin: " << result.error << "\n";
        return ExitWriteFailed;
    }
    return ExitOk;
}

int run_batch(JobBoard& board, const CommandLine& line, std::ostream& err)
{
    std::ifstream list(line.batch);
    if (!list) {
        err << "merrowin: cannot read " << line.batch << "\n";
        return ExitWriteFailed;
    }
    bool badLine = false;
    PendingWrites writes(err);
    std::string text;
    for (int number = 1; std::getline(list, text); ++number, DeleteDeferredObjects()) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.find_first_not_of(" \t") == std::string::npos || text.front() == '#')
            continue;
        const std::string where = line.batch + ":" + std::to_string(number) + ": ";
        const auto tab = text.find('\t');
        std::string error;
        if (tab == std::string::npos || tab + 1 >= text.size()) {
            err << "merrowin: " << where << "expected FEN<TAB>output file\n";
            badLine = true;
        } else if (!LooksLikeFen(text.substr(0, tab), error)) {
            err << "merrowin: " << where << error << "\n";
            badLine = true;
        } else if (!board.SetFen(text.substr(0, tab), error)) {
            err << "merrowin: " << where << error << "\n";
            if (!board.CanLoadPositions()) {
                writes.Finish();
                return ExitNoControl;
            }
            badLine = true;
        } else {
            const std::string path = text.substr(tab + 1);
            writes.WaitFor(path);
            writes.Add(where, path, board.Write(path, line.scale));
        }
    }
    const bool written = writes.Finish();
    return badLine ? ExitBadArguments : !written ? ExitWriteFailed : ExitOk;
}

}  // namespace

void DeleteDeferredObjects()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int RunDiagramJob(const CommandLine& line, const ControlEntryPoints& entry, std::ostream& err)
{
    int status = ExitOk;
    {
        JobBoard board(line, entry);
        status = line.batch.empty() ? run_single(board, line, err) : run_batch(board, line, err);
    }
    DeleteDeferredObjects();
    return status;
}

}  // namespace merrowin
