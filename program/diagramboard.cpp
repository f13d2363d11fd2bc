/*
 * Wraps a board control in a hidden host window that draws diagrams. The constructor applies the
 * design settings, the stored settings and the caller's look, then remembers the resulting colours
 * so that SetColors can return to them. A position comes in as FEN, a PGN file or PGN text. FEN
 * and text are written through m_text and loaded from its path, and a ply is reached by sending
 * Home and Down key presses to the widget. Picture, Encode and Write turn the current board into
 * an image, encoded bytes or a file. Changes that alter the board's extent call fit, so the host
 * keeps the control's size.
 */
#include "program/diagramboard.h"

#include <QApplication>
#include <QKeyEvent>

#include "program/bgenutil.h"
#include "program/commandline.h"
#include "program/controlsetup.h"

namespace merrowin {

namespace member = velmora::member;

namespace {

constexpr std::size_t kPromptsKept = 64;
constexpr const char* kStartingFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The first field of a FEN: where the men stand.
std::string placement_of(const std::string& fen)
{
    const auto start = fen.find_first_not_of(" \t");
    // Example: "  8/8/8 w - - 0 1" gives "8/8/8"; a FEN made only of blanks gives an empty
    // placement.
    return start == std::string::npos ? "" : fen.substr(start, fen.find_first_of(" \t", start) - start);
}

// The control names the file it read; a text handed over in memory is named by what it holds.
std::string named(std::string message, const std::string& path, const std::string& what)
{
    const auto at = message.find(path);
    // Only the first occurrence of path is replaced, and nothing changes when path and what are
    // the same, as for a file the caller named.
    if (path != what && at != std::string::npos)
        message.replace(at, path.size(), what);
    return message;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Example: "a\nb\n" gives "a", "b" and a final empty line; a text without a newline gives one
    // line.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

std::string plies_text(int plies)
{
    return std::to_string(plies) + (plies == 1 ? " ply" : " plies");
}

std::future<velmora::WriteResult> ready(velmora::WriteResult result)
{
    // Failures found before any writing come back in a future that is already ready, so callers
    // handle every result of Write alike.
    std::promise<velmora::WriteResult> done;
    done.set_value(std::move(result));
    return done.get_future();
}

}  // namespace

DiagramBoard::DiagramBoard(const ControlEntryPoints& entry, const DiagramLook& look) : m_board(entry, &m_host)
{
    // A long-running caller that never takes them keeps no more than a screenful.
    m_board.AnswerPromptsAtOnce([this](const std::string& prompt) {
        // A prompt goes to m_report when one is set; otherwise it is kept until 64 are held, and
        // later prompts are dropped.
        if (m_report)
            m_report(prompt);
        else if (m_prompts.size() < kPromptsKept)
            m_prompts.push_back(prompt);
    });
    ApplyDesignSettings(m_board);
    // Warnings about stored sizes are collected here, not shown.
    ApplyStoredSettings(m_board, [this](const std::string& why) { m_settingsWarnings.push_back(why); });
    if (look.squareSize > 0)
        m_board.Set(member::BoardSquareSize, std::int32_t{look.squareSize});
    if (!look.labels)
        m_board.Set(member::ShowBoardLabels, false);
    if (!look.captured)
        m_board.Set(member::ShowCapturedMen, false);
    // An unreadable colour string is ignored, its reason going to ignored. A theme may turn
    // captured men back on, so the look's choice to hide them is applied again.
    if (std::string ignored; !look.colors.empty())
        if (const auto colors = ParseColors(look.colors, ignored)) {
            ApplyColors(m_board, *colors);
            if (!look.captured)
                m_board.Set(member::ShowCapturedMen, false);
        }
    // These are taken after the look's colours and before the flip; SetColors restores them when
    // it is given an empty string.
    m_ownColors = ColorChoice{nullptr, m_board.Int(member::LightSquareColor), m_board.Int(member::DarkSquareColor)};
    m_ownFrame = m_board.Int(member::BoardColor);
    m_ownLabels = m_board.Int(member::LabelColor);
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
    if (!m_text.Replace(PgnForFen(fen), error))
        return false;
    const BoardControl::GameLoad load = m_board.LoadGame(m_text.Path());
    if (load.answer == 0)
        return true;
    // When the library cannot load positions, the control's own last error is reported; otherwise
    // the message names the FEN and any errors the load gave.
    error = !CanLoadPositions() ? m_board.LastError()
            : "the board control cannot set up " + fen + (load.errors.empty() ? "" : " (" + load.errors + ")");
    return false;
}

GameShown DiagramBoard::SetGame(const std::string& path, int ply, std::string& error, std::vector<std::string>& notes)
{
    return show_game(path, path, ply, error, notes);
}

GameShown DiagramBoard::SetGameText(const std::string& pgn, int ply, std::string& error,
                                    std::vector<std::string>& notes)
{
    if (!m_text.Replace(pgn, error))
        return GameShown::NotRead;
    // Messages name "the game" instead of the temporary file's path.
    return show_game(m_text.Path(), "the game", ply, error, notes);
}

bool DiagramBoard::Mark(const DiagramMarks& marks, std::string& error)
{
    // "auto" lets the control follow the game's last move, so no LastMove text is set then.
    const bool follow = marks.lastMove == "auto";
    m_board.Set(member::FollowLastMove, follow);
    m_board.Set(member::ShowCheck, marks.check);
    // Arrows or squares given take the place of those of a game's comment; none given
    // keeps the comment's.
    const std::pair<std::int32_t, std::string> texts[] = {
        {member::Arrows, marks.arrows}, {member::MarkedSquares, marks.squares}, {member::LastMove, marks.lastMove}};
    // Example: arrows "", squares "e4" and lastMove "auto": arrows are skipped, squares are set,
    // and LastMove is skipped. A lastMove other than "auto", even an empty one, is always set.
    for (const auto& [id, text] : texts)
        if (!(id == member::LastMove ? follow : text.empty()) && !m_board.Set(id, text)) {
            error = m_board.LastError();
            return false;
        }
    return true;
}

void DiagramBoard::ClearMarks()
{
    m_board.Call(member::ClearAnnotations);
    m_board.Set(member::FollowLastMove, false);
    m_board.Set(member::ShowCheck, false);
}

bool DiagramBoard::SetColors(const std::string& colors, std::string& error)
{
    // A theme may switch the captured men, so their earlier state is put back through
    // ShowCaptured, which also refits.
    const bool captured = m_board.Bool(member::ShowCapturedMen);
    if (colors.empty()) {
        ApplyColors(m_board, m_ownColors);
        // m_ownColors has no theme, so only the squares change in ApplyColors; the frame and
        // labels are restored here.
        m_board.Set(member::BoardColor, m_ownFrame);
        m_board.Set(member::LabelColor, m_ownLabels);
    } else if (const auto choice = ParseColors(colors, error)) {
        ApplyColors(m_board, *choice);
    } else {
        return false;
    }
    if (m_board.Bool(member::ShowCapturedMen) != captured)
        ShowCaptured(captured);
    return true;
}

void DiagramBoard::SetOrientation(int orientation)
{
    // An unchanged value returns early and skips the refit; ShowLabels and ShowCaptured do the
    // same.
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
    // Any size other than the native one needs the host on show before DiagramPicture draws.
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
    // The picture is grabbed on the calling thread. Only writing the file runs in the async task,
    // which owns the moved picture and a copy of path.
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
    error = named(m_board.LastError(), path, what);
    return false;
}

GameShown DiagramBoard::show_game(const std::string& path, const std::string& what, int ply, std::string& error,
                                  std::vector<std::string>& notes)
{
    const BoardControl::GameLoad load = m_board.LoadGame(path);
    // Answer 0 means the game was read whole and 2 that it was read in part; any other answer
    // fails.
    if (load.answer != 0 && load.answer != 2) {
        error = named(m_board.LastError(), path, what);
        return GameShown::NotRead;
    }
    const bool partly = load.answer == 2;
    if (partly)
        for (const std::string& reason : lines_of(load.errors.empty() ? "a move could not be read" : load.errors))
            notes.push_back(reason);
    const int plies = load.mainLinePlies;
    // Example: a game of 40 plies with --ply 45 gives "--ply 45: the game has only 40 plies". A
    // negative count skips this check.
    if (plies >= 0 && ply > plies) {
        error = "--ply " + std::to_string(ply) + ": " + what + " has only " + plies_text(plies)
                + (partly ? " that can be read" : "");
        return GameShown::NotThere;
    }
    // For a game read in part, the last position lies past the unreadable move, so only an
    // explicit ply within range is shown.
    if (partly && ply < 0) {
        error = "the last position of " + what + " lies past what could not be read"
                + (plies >= 0 ? "; --ply " + std::to_string(plies) + " or less draws one before it" : "");
        return GameShown::NotThere;
    }
    show_ply(ply);
    return GameShown::Shown;
}

void DiagramBoard::show_ply(int ply)
{
    // Example: ply 3 sends Home and then three Downs; a negative ply sends End.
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
    // The host takes the widget's size, so a grab covers exactly the control.
    m_host.resize(m_board.Widget()->size());
}

void DiagramBoard::press(Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    // sendEvent delivers each event at once, so the move is made by the time press returns.
    QApplication::sendEvent(m_board.Widget(), &down);
    QApplication::sendEvent(m_board.Widget(), &up);
}

}  // namespace merrowin
