#include "program/diagramjob.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryFile>
#include <QWidget>
#include <future>
#include <utility>
#include <vector>

#include "program/batchlist.h"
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

std::string plies_text(int plies)
{
    return std::to_string(plies) + (plies == 1 ? " ply" : " plies");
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
    JobBoard(const CommandLine& line, const ControlEntryPoints& entry, std::ostream& err) : m_board(entry, &m_host)
    {
        // No one is at the screen to answer the control's prompts: it answers them itself
        // and they are reported with the input that raised them.
        m_board.AnswerPromptsAtOnce([this](const std::string& prompt) { m_prompts.push_back(prompt); });
        ApplyDesignSettings(m_board);
        ApplyStoredSettings(m_board, [&err](const std::string& why) { err << "merrowin: warning: " << why << "\n"; });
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
        const BoardControl::GameLoad load = m_board.LoadGame(m_fenFile.fileName().toStdString());
        if (load.answer == 0)
            return true;
        error = !CanLoadPositions() ? m_board.LastError()
                : "the board control cannot set up " + fen + (load.errors.empty() ? "" : " (" + load.errors + ")");
        return false;
    }

    // Loads a game and shows the position after ply half-moves (the last one when ply < 0).
    // A game read only in part still gives every position before the move that could not
    // be read; the exit status is then 0 only when the position asked for is one of them.
    int SetGame(const std::string& path, int ply, std::ostream& err)
    {
        const BoardControl::GameLoad load = m_board.LoadGame(path);
        // The control's prompts while it loads say what the load's answer says.
        ReportPrompts(err, path + ": ");
        if (load.answer != 0 && load.answer != 2) {
            err << "merrowin: " << m_board.LastError() << "\n";
            return CanLoadPositions() ? ExitWriteFailed : ExitNoControl;
        }
        if (load.answer == 2)
            for (const std::string& reason : lines_of(load.errors.empty() ? "a move could not be read" : load.errors))
                err << "merrowin: " << path << ": " << reason << "\n";
        const int plies = load.mainLinePlies;
        if (plies >= 0 && ply > plies) {
            err << "merrowin: --ply " << ply << ": " << path << " has only " << plies_text(plies)
                << (load.answer == 2 ? " that can be read" : "") << "\n";
            return ExitBadArguments;
        }
        if (load.answer == 2 && ply < 0) {
            err << "merrowin: the last position of " << path << " lies past what could not be read"
                << (plies >= 0 ? "; --ply " + std::to_string(plies) + " or less draws one before it" : "") << "\n";
            return ExitBadArguments;
        }
        if (ply < 0) {
            press(Qt::Key_End);
        } else {
            press(Qt::Key_Home);
            for (int i = 0; i < ply; ++i)
                press(Qt::Key_Down);
        }
        return ExitOk;
    }

    // Writes the prompts the control answered since the last report, each after where;
    // their number.
    std::size_t ReportPrompts(std::ostream& err, const std::string& where)
    {
        const std::vector<std::string> prompts = std::exchange(m_prompts, {});
        for (const std::string& prompt : prompts)
            err << "merrowin: " << where << "the board control said: " << prompt << "\n";
        return prompts.size();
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

    static std::vector<std::string> lines_of(const std::string& text)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        lines.push_back(text.substr(start));
        return lines;
    }

    QWidget m_host;
    BoardControl m_board;
    std::vector<std::string> m_prompts;
    QTemporaryFile m_fenFile{QDir::tempPath() + "/merrowin-XXXXXX.pgn"};
};

int run_single(JobBoard& board, const CommandLine& line, std::ostream& err)
{
    std::string error;
    if (!line.fen.empty() && !board.SetFen(line.fen, error)) {
        board.ReportPrompts(err, "");
        err << "merrowin: " << error << "\n";
        return board.CanLoadPositions() ? ExitBadArguments : ExitNoControl;
    }
    if (!line.pgn.empty()) {
        if (const int status = board.SetGame(line.pgn, line.ply, err); status != ExitOk)
            return status;
    }
    // Any other prompt means the input made the control complain: the diagram is still
    // written, and the exit status says the input had errors.
    const std::size_t prompts = board.ReportPrompts(err, "");
    const velmora::WriteResult result = board.Write(line.out, line.scale).get();
    if (!result.ok) {
        err << "merrowin: " << result.error << "\n";
        return ExitWriteFailed;
    }
    return prompts + board.ReportPrompts(err, "") > 0 ? ExitBadArguments : ExitOk;
}

int run_batch(JobBoard& board, const CommandLine& line, std::ostream& err)
{
    BatchList list;
    std::string error;
    if (!list.Open(line.batch, error)) {
        err << "merrowin: " << error << "\n";
        return ExitWriteFailed;
    }
    // Two lines writing one file would leave whichever came last: nothing is written then.
    if (const std::vector<std::string> shared = SharedOutputs(line.batch); !shared.empty()) {
        for (const std::string& clash : shared)
            err << "merrowin: " << clash << "\n";
        err << "merrowin: " << line.batch << ": no diagram was written\n";
        return ExitBadArguments;
    }
    bool badLine = false;
    PendingWrites writes(err);
    for (BatchList::Entry entry; list.Next(entry); DeleteDeferredObjects()) {
        const std::string& where = entry.where;
        if (!entry.wellFormed) {
            err << "merrowin: " << where << "expected FEN<TAB>output file\n";
            badLine = true;
        } else if (!LooksLikeFen(entry.fen, error)) {
            err << "merrowin: " << where << error << "\n";
            badLine = true;
        } else if (!board.SetFen(entry.fen, error)) {
            board.ReportPrompts(err, where);
            err << "merrowin: " << where << error << "\n";
            if (!board.CanLoadPositions()) {
                writes.Finish();
                return ExitNoControl;
            }
            badLine = true;
        } else if (board.ReportPrompts(err, where) > 0) {
            badLine = true;
        } else {
            writes.WaitFor(entry.out);
            writes.Add(where, entry.out, board.Write(entry.out, line.scale));
        }
    }
    const bool written = writes.Finish();
    if (!list.ReadToEnd(error)) {
        err << "merrowin: " << error << "\n";
        return ExitWriteFailed;
    }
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
        JobBoard board(line, entry, err);
        status = line.batch.empty() ? run_single(board, line, err) : run_batch(board, line, err);
    }
    DeleteDeferredObjects();
    return status;
}

}  // namespace merrowin
