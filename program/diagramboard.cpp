#include "program/diagramboard.h"

#include <QApplication>
#include <QKeyEvent>

#include "program/bgenutil.h"
#include "program/commandline.h"
#include "program/controlsetup.h"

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

}  // namespace

DiagramBoard::DiagramBoard(const ControlEntryPoints& entry, const DiagramLook& look) : m_board(entry, &m_host)
{
    ApplyDesignSettings(m_board);
    ApplyStoredSettings(m_board);
    if (look.squareSize > 0)
        m_board.Set(member::BoardSquareSize, std::int32_t{look.squareSize});
    if (!look.labels)
        m_board.Set(member::ShowBoardLabels, false);
    if (!look.captured)
        m_board.Set(member::ShowCapturedMen, false);
    if (look.flip)
        FlipBoard(m_board);
    // The window stays hidden while it only gives pixel pictures: a grab paints what it
    // needs, and a hidden window is not repainted each time a position is set up.
    m_host.setAttribute(Qt::WA_DontShowOnScreen);
    fit();
    m_board.Call(member::SetStartingPosition);
}

bool DiagramBoard::SetFen(const std::string& fen, std::string& error)
{
    // A diagram shows only where the men stand, and the starting position needs no
    // loader: the control sets it up itself.
    if (placement_of(fen) == placement_of(kStartingFen)) {
        m_board.Call(member::SetStartingPosition);
        return true;
    }
    return m_text.Replace(PgnForFen(fen), error) && load(m_text.Path(), "the position " + fen, error);
}

bool DiagramBoard::SetGame(const std::string& path, int ply, std::string& error)
{
    if (!load(path, path, error))
        return false;
    show_ply(ply);
    return true;
}

bool DiagramBoard::SetGameText(const std::string& pgn, int ply, std::string& error)
{
    if (!m_text.Replace(pgn, error) || !load(m_text.Path(), "the game", error))
        return false;
    show_ply(ply);
    return true;
}

void DiagramBoard::SetOrientation(int orientation)
{
    if (m_board.Int(member::BoardOrientation) == orientation)
        return;
    m_board.Set(member::BoardOrientation, std::int32_t{orientation});
    fit();
}

void DiagramBoard::ShowLabels(bool show)
{
    if (m_board.Bool(member::ShowBoardLabels) == show)
        return;
    m_board.Set(member::ShowBoardLabels, show);
    fit();
}

void DiagramBoard::ShowCaptured(bool show)
{
    if (m_board.Bool(member::ShowCapturedMen) == show)
        return;
    m_board.Set(member::ShowCapturedMen, show);
    fit();
}

QImage DiagramBoard::Picture(DiagramSize size, std::string& error)
{
    if (!size.Native())
        m_host.show();
    return DiagramPicture(m_board, size, error);
}

bool DiagramBoard::Encode(DiagramFormat format, DiagramSize size, QByteArray& bytes, std::string& error)
{
    if (format == DiagramFormat::Svg || format == DiagramFormat::Pdf || !size.Native())
        m_host.show();  // drawings are rendered from the window as it is on show
    return EncodeDiagram(m_board, format, size, bytes, error);
}

std::future<velmora::WriteResult> DiagramBoard::Write(const std::string& path, DiagramSize size)
{
    std::string directory, file, name, extension;
    SplitPath(path, directory, file);
    SplitFileExtension(file, name, extension);
    const auto format = DiagramFormatOfExtension(extension);
    if (!format)
        return ready({false, path + ": the name must end in .png, .bmp, .gif, .jpg, .svg or .pdf"});
    const auto raster = velmora::ImageFormatOfExtension(extension);
    if (!raster || !size.Native()) {
        m_host.show();
        return ready(WriteDiagram(m_board, path, *format, size));
    }
    QImage picture = m_board.BoardPicture(m_board.Bool(member::ShowCapturedMen));
    if (picture.isNull())
        return ready({false, m_board.LastError()});
    return std::async(std::launch::async, [picture = std::move(picture), path, format = *raster] {
        return velmora::WriteImageFile(picture, path, format);
    });
}

bool DiagramBoard::load(const std::string& path, const std::string& what, std::string& error)
{
    if (m_board.LoadPgn(path))
        return true;
    error = m_board.LastError();
    // The control names the file it read; a text handed over in memory is named by what it holds.
    if (path != what) {
        const auto at = error.find(path);
        if (at != std::string::npos)
            error.replace(at, path.size(), what);
    }
    return false;
}

void DiagramBoard::show_ply(int ply)
{
    if (ply < 0) {
        press(Qt::Key_End);
        return;
    }
    press(Qt::Key_Home);
    for (int i = 0; i < ply; ++i)
        press(Qt::Key_Down);
}

void DiagramBoard::fit()
{
    ResizeTable(m_board);
    m_host.resize(m_board.Widget()->size());
}

void DiagramBoard::press(Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(m_board.Widget(), &down);
    QApplication::sendEvent(m_board.Widget(), &up);
}

}  // namespace merrowin
