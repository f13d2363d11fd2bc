/*
 * Builds and runs the main window: a scroll area whose client widget holds the board control and,
 * in set-up mode, the position's facts to its right. The constructor wires the facts panel, undo
 * stack, game input and output, and menus, then loads placement and settings before it subscribes
 * to the control's changes. Changes the program makes itself go through setup_change, which
 * records them as a named undo step and refreshes the facts, while changes the control reports
 * reach control_changed. ResizeTable sizes the control, place_client lays out the client area and
 * fit_window then fits the frame. The normal bounds kept on each move and resize are written back
 * at close.
 */
#include "program/fmain.h"

#include <QAction>
#include <QCloseEvent>
#include <iostream>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>
#include <cstdlib>
#include <filesystem>

#include "program/bgenutil.h"
#include "program/clipboard.h"
#include "program/controlsetup.h"
#include "program/diagramsaver.h"
#include "program/foptions.h"
#include "program/gameio.h"
#include "program/positionfacts.h"
#include "program/prompts.h"
#include "program/recentfiles.h"
#include "program/screen.h"
#include "program/setupundo.h"
#include "program/windowfit.h"

namespace merrowin {

namespace member = velmora::member;

namespace {

// The design client area and the control's design place, in twips.
constexpr int kClientWidth = 7020, kClientHeight = 5775;
constexpr int kControlLeft = 120, kControlTop = 120, kControlWidth = 6735, kControlHeight = 5055;
// Pixels between the board control and the position's facts.
constexpr int kGap = 8;

// A file a drop brings that the window can open: a local .pgn or .fen file.
QString dropped_file(const QMimeData& data)
{
    // Only the first URL that ends in .pgn or .fen is taken, in any case. A URL that is not a
    // local file gives an empty path and matches neither.
    for (const QUrl& url : data.urls()) {
        const QString path = url.toLocalFile();
        if (path.endsWith(".pgn", Qt::CaseInsensitive) || path.endsWith(".fen", Qt::CaseInsensitive))
            return path;
    }
    // An empty string means no file the window can open; dragEnterEvent and dropEvent test for it.
    return {};
}

// The free area of the screen that a window's frame lies on most.
QRect screen_area(const QRect& frame)
{
    // The screen under the frame's centre stands for the one it lies on most. When the centre is
    // off every screen the primary screen is used, and with no screen at all the empty rectangle
    // is returned.
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

}  // namespace

std::string FirstSaveDirectory()
{
    // The Pictures location counts only when it is known and already exists; otherwise the home
    // folder's path is returned.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists())
        return pictures.toStdString();
    return QDir::homePath().toStdString();
}

fMain::fMain(const ControlEntryPoints& entry, std::string firstDirectory, QWidget* parent)
    : QMainWindow(parent), m_entry(entry), m_firstDirectory(std::move(firstDirectory))
{
    setWindowTitle("Tarnwick");
    setObjectName("fMain");
    setAcceptDrops(true);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName("kScroll");
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_client = new QWidget;
    m_scroll->setWidget(m_client);
    setCentralWidget(m_scroll);
    // The board is made before the facts, undo and game objects, which take it by reference, and
    // before the menus that act on it.
    m_board = std::make_unique<BoardControl>(entry, m_client);
    m_board->Widget()->setObjectName("velmora1");
    m_board->Widget()->setGeometry(ToPixelsX(kControlLeft), ToPixelsY(kControlTop), ToPixelsX(kControlWidth),
                                   ToPixelsY(kControlHeight));
    m_facts = new PositionFacts(m_client);
    // An edit in the facts panel sets the control's FEN inside setup_change, so it becomes one
    // undo step named after what was edited.
    m_facts->changed = [this](const std::string& fen, const QString& what) {
        setup_change(what, [&] { m_board->Set(member::FEN, fen); });
    };
    m_undo = std::make_unique<SetupUndo>(*m_board);
    m_games = std::make_unique<GameIO>(*m_board, this, m_firstDirectory);
    m_games->fileUsed = [](const std::string& path) { RecentFiles::Add(path); };
    m_games->taken = [this](Taken taken) { took(taken); };
    m_menu = BuildMainMenu(menuBar(), m_undo->Stack());
    connect_menus();
    load_placement();
    ApplyDesignSettings(*m_board);
    // A stored setting that cannot be applied is only reported on standard error, and start-up
    // goes on.
    ApplyStoredSettings(*m_board, [](const std::string& why) { std::cerr << "merrowin: warning: " << why << "\n"; });
    // The change callback is set after placement and settings are applied, so those do not reach
    // control_changed.
    m_board->OnChange([this](const std::string& name) { control_changed(name); });
    // This first call only records m_content, because place_client skips the fit when m_content
    // was empty, so the placement just loaded stands.
    ResizeTable();
}

fMain::~fMain()
{
    // The callback captures this; clearing it keeps the control, destroyed after this body with
    // m_board, from calling into a window being torn down.
    m_board->OnChange(nullptr);
}

void fMain::connect_menus()
{
    // on connects an action's triggered signal to a member function or lambda with this as
    // context, so the connection ends with the window.
    const auto on = [this](QAction* action, auto slot) { connect(action, &QAction::triggered, this, slot); };
    // Actions that replace the position (open, clear, start, flip, paste) go through setup_change
    // as one undo step each; stepping through a game and clearing annotations do not.
    on(m_menu.open, [this] { setup_change("Open", [this] { m_games->OpenDialog(); }); });
    // The recent list is rebuilt each time the menu is about to open, so it shows files added or
    // removed since.
    connect(m_menu.recent, &QMenu::aboutToShow, this, &fMain::fill_recent_menu);
    on(m_menu.saveDiagram, &fMain::SaveDiagram);
    on(m_menu.saveGame, [this] { m_games->SaveGame(); });
    on(m_menu.exportGif, &fMain::ExportGameGif);
    on(m_menu.exit, &QWidget::close);
    on(m_menu.copyDiagram, &fMain::CopyDiagram);
    on(m_menu.copyFen, [this] { CopyFen(*m_board); });
    on(m_menu.paste, &fMain::Paste);
    on(m_menu.clearAnnotations, [this] { m_board->Call(member::ClearAnnotations); });
    on(m_menu.clear, [this] { setup_change("Clear", [this] { m_board->Call(member::ClearGame); }); });
    on(m_menu.start,
       [this] { setup_change("Starting Position", [this] { m_board->Call(member::SetStartingPosition); }); });
    on(m_menu.flip, [this] { setup_change("Flip", [this] { FlipBoard(*m_board); }); });
    // play uses toggled, not triggered, so a check set from code also switches the mode; PlayMoves
    // blocks the signal when it sets the check itself.
    connect(m_menu.play, &QAction::toggled, this, &fMain::PlayMoves);
    on(m_menu.first, [this] { m_board->Call(member::MoveFirst); });
    on(m_menu.previous, [this] { m_board->Call(member::MovePrevious); });
    on(m_menu.next, [this] { m_board->Call(member::MoveNext); });
    on(m_menu.last, [this] { m_board->Call(member::MoveLast); });
    on(m_menu.options, &fMain::ShowOptions);
}

void fMain::fill_recent_menu()
{
    m_menu.recent->clear();
    const std::vector<std::string> files = RecentFiles::Load();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString path = QString::fromStdString(files[i]);
        // Items are numbered from 1 after an ampersand, which makes the number the access key; the
        // text shows the file name and the tooltip the whole path. The third file /a/b/game.pgn
        // reads "&3 game.pgn".
        QAction* item = m_menu.recent->addAction(QString("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        item->setToolTip(path);
        // The path is captured by value, since files is gone once the menu is filled.
        connect(item, &QAction::triggered, this, [this, file = files[i]] {
            // A file missing since it was recorded is reported and dropped from the list, not
            // opened.
            if (!std::filesystem::exists(file)) {
                Prompts::Message(this, file + " is no longer there.");
                RecentFiles::Remove(file);
                return;
            }
            setup_change("Open", [this, &file] { m_games->OpenFile(file); });
        });
    }
    m_menu.recent->setEnabled(true);
    // With no recent files the menu shows one disabled "(none)" item rather than being empty.
    if (files.empty())
        m_menu.recent->addAction("(none)")->setEnabled(false);
}

void fMain::load_placement()
{
    const int menu = menuBar()->sizeHint().height();
    // The design size is the client area in pixels plus the menu bar's height. Stored bounds, read
    // when a WindowState key exists, replace it, converted from twips.
    QRect bounds(0, 0, ToPixelsX(kClientWidth), ToPixelsY(kClientHeight) + menu);
    int state = 0;
    if (!ReadIniValue("MainWindow", "WindowState", "").empty()) {
        const WindowPlacement p = LoadWindowPlacement("MainWindow");
        state = p.state;
        bounds = QRect(ToPixelsX(p.left), ToPixelsY(p.top), ToPixelsX(p.width), ToPixelsY(p.height));
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Without stored bounds the window is centred on the primary screen's whole size;
        // WithinScreen then pulls it into the free area.
        bounds.moveTopLeft(QPoint((screen->size().width() - bounds.width()) / 2,
                                  (screen->size().height() - bounds.height()) / 2));
    }
    // The frame is not known before the window shows (showEvent takes it into account).
    bounds = WithinScreen(bounds, screen_area(bounds));
    move(bounds.topLeft());
    resize(bounds.size());
    // m_normal starts as the bounds, so a window opened maximised or minimised still has normal
    // bounds to save.
    m_normal = bounds;
    // The stored state uses PlacementState's numbers: 2 maximised, 1 minimised; any other value
    // leaves the window normal.
    if (state == 2)
        setWindowState(Qt::WindowMaximized);
    else if (state == 1)
        setWindowState(Qt::WindowMinimized);
}

int fMain::PlacementState() const
{
    // Minimised is tested first, so a window both minimised and maximised counts as 1; full screen
    // is saved as maximised.
    if (windowState() & Qt::WindowMinimized)
        return 1;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 2;
    return 0;
}

void fMain::remember_normal_bounds()
{
    // Bounds are kept only in the normal state, so a maximised or minimised window keeps the size
    // it would return to.
    if (PlacementState() == 0)
        m_normal = QRect(pos(), size());
}

void fMain::ResizeTable()
{
    // Qualified so it calls the namespace's function on the control rather than this member again.
    merrowin::ResizeTable(*m_board);
    place_client();
}

// The facts of a set-up position stand to the right of the control; the client area is
// as large as the two.
void fMain::place_client()
{
    const QRect control = m_board->Widget()->geometry();
    // The content reaches the control's right and bottom edges from the client's origin, so its
    // margins count. A control at (8, 8), 400 by 300, gives 408 by 308; facts 150 by 200 go at x
    // 416, y 8, and content becomes 574 wide and the larger of 308 and 216 high.
    QSize content(control.right() + 1, control.bottom() + 1);
    if (!m_facts->isHidden()) {
        const QSize facts = m_facts->sizeHint();
        m_facts->setGeometry(content.width() + kGap, kGap, facts.width(), facts.height());
        content = content.expandedTo(QSize(content.width() + facts.width() + 2 * kGap, facts.height() + 2 * kGap));
    }
    m_client->resize(content);
    // The window is refitted only when the client's size changes, so repeated resize events leave
    // a window the user sized alone.
    if (content == m_content)
        return;
    const bool first = m_content.isEmpty();
    m_content = content;
    if (!first)
        fit_window();
}

// A maximised or minimised window keeps its size; a normal one takes the size that shows
// the client area whole, within the screen.
void fMain::fit_window()
{
    if (!isVisible() || PlacementState() != 0)
        return;
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where)
        return;
    // WindowFrame holds the frame rectangle, the decorations (frame size less the window size) and
    // what the window holds around the scroll area, such as the menu bar.
    const WindowFrame window{frameGeometry(), frameGeometry().size() - size(), size() - m_scroll->size()};
    const QRect frame = FittedFrame(window, m_content, where->availableGeometry(),
                                    style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // resize takes the window without its decorations, so the fitted frame's size less the
    // decorations is passed.
    resize(frame.size() - window.decorations);
    // Moving only when the top left differs avoids a move event, and with it a rewrite of
    // m_normal, when the fit keeps the place.
    if (frame.topLeft() != frameGeometry().topLeft())
        move(frame.topLeft());
    // An open options dialog is moved off the refitted frame if it now overlaps it.
    if (m_options)
        m_options->KeepBeside(frame);
}

void fMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    remember_normal_bounds();
    // The check keeps a resize that arrives before the control exists from reaching it.
    if (m_board)
        ResizeTable();
}

// A window larger than the screen it opens on (a small or scaled screen, or bounds kept
// from a larger one) would hide its menus past the screen's edge: it takes the screen's
// free area at most, where its client area scrolls.
void fMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (PlacementState() != 0)
        return;
    const QRect frame = frameGeometry();
    const QRect within = WithinScreen(frame, screen_area(frame));
    if (within == frame)
        return;
    // The client size is the free area less the frame's decorations, so the whole frame, title bar
    // included, fits in it.
    resize(within.size() - (frame.size() - size()));
    move(within.topLeft());
}

void fMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    remember_normal_bounds();
}

void fMain::closeEvent(QCloseEvent* event)
{
    // The options dialog is closed first, so it ends through its own done() and writes its
    // placement.
    if (m_options)
        m_options->close();
    save_settings();
    event->accept();
}

void fMain::save_settings()
{
    WriteIniValue("ChessFont", "FontName", m_board->Text(member::ChessFontName));
    WriteIniValue("ChessFont", "FontString", m_board->Text(member::ChessFontString));
    // The orientation is written as its absolute value.
    WriteIniValue("Appearance", "Orientation", std::abs(m_board->Int(member::BoardOrientation)));
    remember_normal_bounds();
    // Bounds are saved in twips with the state, so load_placement reads them back through the
    // matching conversions.
    SaveWindowPlacement("MainWindow", PlacementState(), ToTwipsX(m_normal.x()), ToTwipsY(m_normal.y()),
                        ToTwipsX(m_normal.width()), ToTwipsY(m_normal.height()));
}

void fMain::SaveDiagram()
{
    merrowin::SaveDiagram(*m_board, this, m_firstDirectory);
}

void fMain::ExportGameGif()
{
    merrowin::ExportGameGif(m_entry, *m_board, this, m_firstDirectory);
}

void fMain::ShowOptions()
{
    // The dialog's callback is this window's ResizeTable, so each size change it makes refits the
    // window. m_options is a QPointer, so it turns null when this stack dialog is destroyed and
    // fit_window stops using it.
    fOptions dialog(*m_board, [this] { ResizeTable(); }, this);
    m_options = &dialog;
    // Prepare runs before exec so the lists and boxes show the control's settings when the dialog
    // opens.
    dialog.Prepare();
    dialog.exec();
}

void fMain::CopyDiagram()
{
    std::string error;
    if (!merrowin::CopyDiagram(*m_board, error))
        Prompts::Message(this, "The diagram was not copied: " + error);
}

void fMain::Paste()
{
    setup_change("Paste", [this] { m_games->TakeText(ClipboardText()); });
}

void fMain::PlayMoves(bool play)
{
    // Mode and comment format both follow play: 1 in play mode, 0 in set-up.
    m_board->Set(member::GameMode, std::int32_t{play ? 1 : 0});
    m_board->Set(member::CommentFormat, std::int32_t{play ? 1 : 0});
    {
        // The blocker keeps setChecked from firing toggled and calling PlayMoves again.
        const QSignalBlocker quiet(m_menu.play);
        m_menu.play->setChecked(play);
    }
    m_facts->setHidden(play);
    // Switching mode clears the undo steps, so undo cannot cross a change of mode.
    m_undo->Reset();
    // show_facts comes after the facts are shown again, since it does nothing while they are
    // hidden.
    show_facts();
    ResizeTable();
}

// A game opens in play mode, with its moves to step through; the keys that step go to the
// board, not to the comment box.
void fMain::took(Taken taken)
{
    if (taken == Taken::Game)
        PlayMoves(true);
    m_board->Widget()->setFocus();
}

void fMain::setup_change(const QString& name, const std::function<void()>& change)
{
    m_undo->Record(name, change);
    show_facts();
}

// What the board shows before the window is is its start, not a change to undo.
void fMain::control_changed(const std::string& name)
{
    // Only a new position or orientation matters to undo and the facts; other members the control
    // reports are ignored.
    if (name != "FEN" && name != "BoardOrientation")
        return;
    if (isVisible())
        m_undo->Changed();
    else
        m_undo->Reset();
    show_facts();
}

void fMain::show_facts()
{
    if (m_facts->isHidden())
        return;
    // The facts take the FEN with the castling rights and en-passant squares the control reports
    // as text.
    m_facts->Show(m_board->Text(member::FEN), m_board->Text(member::PossibleCastling),
                  m_board->Text(member::PossibleEPSquares));
}

// Files are taken when one is a game or a position; text when no file comes with it.
void fMain::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData& data = *event->mimeData();
    // A drag with URLs is accepted only when one is a local game or position file; one without
    // URLs is accepted when it carries text.
    if (data.hasUrls() ? !dropped_file(data).isEmpty() : data.hasText())
        event->acceptProposedAction();
}

void fMain::dropEvent(QDropEvent* event)
{
    const QMimeData& data = *event->mimeData();
    const QString file = dropped_file(data);
    // A drop with URLs but no usable file does nothing inside the undo step; text is taken only
    // when no URLs come with it.
    setup_change("Drop", [&] {
        if (!file.isEmpty())
            m_games->OpenFile(file.toStdString());
        else if (!data.hasUrls())
            m_games->TakeText(data.text().toStdString());
    });
    event->acceptProposedAction();
}

}  // namespace merrowin
