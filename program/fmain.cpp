#include "program/fmain.h"

#include <QCloseEvent>
#include <cstdlib>
#include <iostream>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStandardPaths>

#include "program/bgenutil.h"
#include "program/controlsetup.h"
#include "program/diagramsaver.h"
#include "program/foptions.h"
#include "program/screen.h"

namespace merrowin {

namespace member = velmora::member;

namespace {

// The design client area and the control's design place, in twips.
constexpr int kClientWidth = 7020, kClientHeight = 5775;
constexpr int kControlLeft = 120, kControlTop = 120, kControlWidth = 6735, kControlHeight = 5055;

QAction* add_item(QMenu* menu, const char* name, const char* caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

}  // namespace

std::string FirstSaveDirectory()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir(pictures).exists())
        return pictures.toStdString();
    return QDir::homePath().toStdString();
}

fMain::fMain(const ControlEntryPoints& entry, std::string firstDirectory, QWidget* parent)
    : QMainWindow(parent), m_firstDirectory(std::move(firstDirectory))
{
    setWindowTitle("Tarnwick");
    setObjectName("fMain");
    build_menus();
    auto* client = new QWidget(this);
    setCentralWidget(client);
    m_board = std::make_unique<BoardControl>(entry, client);
    m_board->Widget()->setObjectName("velmora1");
    m_board->Widget()->setGeometry(ToPixelsX(kControlLeft), ToPixelsY(kControlTop), ToPixelsX(kControlWidth),
                                   ToPixelsY(kControlHeight));
    load_placement();
    ApplyDesignSettings(*m_board);
    ApplyStoredSettings(*m_board, [](const std::string& why) { std::cerr << "merrowin: warning: " << why << "\n"; });
    ResizeTable();
}

fMain::~fMain() = default;

void fMain::build_menus()
{
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("mnuF");
    connect(add_item(file, "mnuFS", "&Save diagram"), &QAction::triggered, this, &fMain::SaveDiagram);
    connect(add_item(file, "mnuFX", "E&xit"), &QAction::triggered, this, &QWidget::close);
    QMenu* board = menuBar()->addMenu("&Board");
    board->setObjectName("mnuB");
    connect(add_item(board, "mnuBC", "&Clear"), &QAction::triggered, this, [this] { m_board->Call(member::ClearGame); });
    connect(add_item(board, "mnuBS", "&Starting position"), &QAction::triggered, this,
            [this] { m_board->Call(member::SetStartingPosition); });
    connect(add_item(board, "mnuBF", "&Flip"), &QAction::triggered, this, [this] { FlipBoard(*m_board); });
    QAction* options = menuBar()->addAction("&Options");
    options->setObjectName("mnuO");
    connect(options, &QAction::triggered, this, &fMain::ShowOptions);
}

void fMain::load_placement()
{
    const int menu = menuBar()->sizeHint().height();
    QRect bounds(0, 0, ToPixelsX(kClientWidth), ToPixelsY(kClientHeight) + menu);
    int state = 0;
    if (!ReadIniValue("MainWindow", "WindowState", "").empty()) {
        const WindowPlacement p = LoadWindowPlacement("MainWindow");
        state = p.state;
        bounds = QRect(ToPixelsX(p.left), ToPixelsY(p.top), ToPixelsX(p.width), ToPixelsY(p.height));
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        bounds.moveTopLeft(QPoint((screen->size().width() - bounds.width()) / 2,
                                  (screen->size().height() - bounds.height()) / 2));
    }
    move(bounds.topLeft());
    resize(bounds.size());
    m_normal = bounds;
    if (state == 2)
        setWindowState(Qt::WindowMaximized);
    else if (state == 1)
        setWindowState(Qt::WindowMinimized);
}

int fMain::PlacementState() const
{
    if (windowState() & Qt::WindowMinimized)
        return 1;
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return 2;
    return 0;
}

void fMain::remember_normal_bounds()
{
    if (PlacementState() == 0)
        m_normal = QRect(pos(), size());
}

void fMain::ResizeTable()
{
    merrowin::ResizeTable(*m_board);
}

void fMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    remember_normal_bounds();
    if (m_board)
        ResizeTable();
}

void fMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    remember_normal_bounds();
}

void fMain::closeEvent(QCloseEvent* event)
{
    if (m_options)
        m_options->close();
    save_settings();
    event->accept();
}

void fMain::save_settings()
{
    WriteIniValue("ChessFont", "FontName", m_board->Text(member::ChessFontName));
    WriteIniValue("ChessFont", "FontString", m_board->Text(member::ChessFontString));
    WriteIniValue("Appearance", "Orientation", std::abs(m_board->Int(member::BoardOrientation)));
    remember_normal_bounds();
    SaveWindowPlacement("MainWindow", PlacementState(), ToTwipsX(m_normal.x()), ToTwipsY(m_normal.y()),
                        ToTwipsX(m_normal.width()), ToTwipsY(m_normal.height()));
}

void fMain::SaveDiagram()
{
    merrowin::SaveDiagram(*m_board, this, m_firstDirectory);
}

void fMain::ShowOptions()
{
    fOptions dialog(*m_board, [this] { ResizeTable(); }, this);
    m_options = &dialog;
    dialog.Prepare();
    dialog.exec();
}

}  // namespace merrowin
