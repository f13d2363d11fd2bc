/*
 * Builds the Diagram Options dialog and applies each choice to the board control at once: sizes,
 * colours, themes, labels, captured men and the chess font. Widgets sit at design places given in
 * twips; Prepare must run after construction to place the dialog, fill the size lists and select
 * the control's current values. Size, captured-men and font changes call back the owner's
 * resizeTable function. done() writes the dialog's placement once, and Save as Defaults writes the
 * control's settings to the settings file.
 */
#include "program/foptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>

#include "program/bgenutil.h"
#include "program/controlsetup.h"
#include "program/fontchooser.h"
#include "program/prompts.h"
#include "program/screen.h"

namespace merrowin {

namespace member = velmora::member;

namespace {

constexpr int kClientWidth = 5625, kClientHeight = 2655;
// The sizes offered in each list; the control's current value is matched to the first entry not
// below it.
const std::vector<int> kBoardSizes{6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28};
const std::vector<int> kManSizes{6, 7, 8, 9, 10, 11, 12, 14, 16, 18};

// Places a widget at its design place in twips.
template <typename W>
W* place(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(ToPixelsX(left), ToPixelsY(top), ToPixelsX(width), ToPixelsY(height));
    return widget;
}

QLabel* size_label(QWidget* parent, const char* name, const char* caption, int left)
{
    auto* label = place(new QLabel(caption, parent), name, left, 240, 975, 255);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void fill(QComboBox* list, const std::vector<int>& sizes)
{
    list->clear();
    for (int size : sizes)
        list->addItem(QString::number(size), size);
    list->setCurrentIndex(-1);  // nothing selected until a size is chosen
}

}  // namespace

fOptions::fOptions(BoardControl& board, std::function<void()> resizeTable, QWidget* parent)
    : QDialog(parent), m_board(board), m_resizeTable(std::move(resizeTable))
{
    setObjectName("fOptions");
    setWindowTitle("Diagram Options");
    build();
}

void fOptions::build()
{
    // The size is fixed, which load_placement relies on when it restores only the place.
    setFixedSize(ToPixelsX(kClientWidth), ToPixelsY(kClientHeight));
    auto* sizes = place(new QGroupBox("Man Sizes", this), "kSizeFrame", 120, 120, 3375, 975);
    size_label(sizes, "kBoardSizeLabel", "Board", 120);
    size_label(sizes, "kCapturedSizeLabel", "Captured", 1200);
    size_label(sizes, "kBoxSizeLabel", "Box", 2280);
    m_boardSize = place(new QComboBox(sizes), "kBoardSize", 120, 480, 975, 315);
    m_capturedSize = place(new QComboBox(sizes), "kCapturedSize", 1200, 480, 975, 315);
    m_boxSize = place(new QComboBox(sizes), "kBoxSize", 2280, 480, 975, 315);

    auto* colors = place(new QGroupBox("Colors", this), "kColorsFrame", 3600, 120, 1935, 1935);
    auto* table = place(new QPushButton("Table", colors), "kTableColorButton", 120, 240, 855, 375);
    auto* boardColor = place(new QPushButton("Board", colors), "kBoardColorButton", 120, 720, 855, 375);
    m_labelColor = place(new QPushButton("Labels", colors), "kLabelColorButton", 120, 1200, 855, 375);
    auto* light = place(new QPushButton("Light", colors), "kLightColorButton", 1020, 240, 795, 375);
    auto* dark = place(new QPushButton("Dark", colors), "kDarkColorButton", 1020, 720, 795, 375);
    // A theme sets the squares', frame's and labels' colours at once (print hides the
    // captured men too); the buttons then change any one of them.
    m_theme = place(new QComboBox(colors), "kThemeList", 1020, 1230, 795, 315);
    // The list keeps the order of Themes(), which select_theme relies on when it pairs index i
    // with Themes()[i].
    for (const Theme& theme : Themes())
        m_theme->addItem(theme.name);

    auto* appearance = place(new QGroupBox("Appearance", this), "kAppearanceFrame", 120, 1200, 3375, 855);
    m_showLabels = place(new QCheckBox("Show Board Labels", appearance), "kShowBoardLabels", 120, 240, 3135, 255);
    m_showCaptured = place(new QCheckBox("Show Captured Men", appearance), "kShowCapturedMen", 120, 480, 3135, 255);

    auto* done = place(new QPushButton("Done", this), "kDoneButton", 120, 2160, 1215, 375);
    auto* save = place(new QPushButton("Save as Defaults", this), "kSaveSettingsButton", 1440, 2160, 1695, 375);
    auto* font = place(new QPushButton("Chess Font", this), "kChessFontButton", 3600, 2160, 1935, 375);
    // With auto-default off no button becomes the default on focus, so Enter presses none of them.
    for (QPushButton* button : {table, boardColor, m_labelColor, light, dark, done, save, font})
        button->setAutoDefault(false);

    // Keyboard order as designed.
    QWidget* order[] = {m_boardSize, m_capturedSize, m_boxSize, boardColor, m_labelColor, light, dark, m_theme,
                        m_showLabels, m_showCaptured, done, table, font, save};
    // Each widget is chained to the next, so Tab follows the array's order.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // activated fires only on the user's choice, not on setCurrentIndex from code, so filling and
    // selecting the lists does not itself set the control.
    connect(m_boardSize, &QComboBox::activated, this, [this] { size_chosen(m_boardSize, member::BoardSquareSize); });
    connect(m_capturedSize, &QComboBox::activated, this, [this] { size_chosen(m_capturedSize, member::CapturedManSize); });
    connect(m_boxSize, &QComboBox::activated, this, [this] { size_chosen(m_boxSize, member::BoxSquareSize); });
    connect(m_showLabels, &QCheckBox::clicked, this, &fOptions::labels_clicked);
    connect(m_showCaptured, &QCheckBox::clicked, this, &fOptions::captured_clicked);
    connect(table, &QPushButton::clicked, this, [this] { choose_color("Table Color", member::BackColor); });
    connect(boardColor, &QPushButton::clicked, this, [this] { choose_color("Board Color", member::BoardColor); });
    connect(m_labelColor, &QPushButton::clicked, this, [this] { choose_color("Label Color", member::LabelColor); });
    connect(light, &QPushButton::clicked, this, [this] { choose_color("Light Squares", member::LightSquareColor); });
    connect(dark, &QPushButton::clicked, this, [this] { choose_color("Dark Squares", member::DarkSquareColor); });
    connect(m_theme, &QComboBox::activated, this, &fOptions::theme_chosen);
    connect(save, &QPushButton::clicked, this, &fOptions::SaveAsDefaults);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(font, &QPushButton::clicked, this, &fOptions::ChooseChessFont);
}

void fOptions::Prepare()
{
    // Placement comes first; the lists are filled before select_sizes looks through them.
    load_placement();
    fill(m_boardSize, kBoardSizes);
    fill(m_capturedSize, kManSizes);
    fill(m_boxSize, kManSizes);
    select_sizes();
    set_check_boxes();
    select_theme();
}

// The theme whose colours the board has, none when they were changed one by one.
void fOptions::select_theme()
{
    // If several themes match, the last one is selected, since the loop does not stop at a match.
    m_theme->setCurrentIndex(-1);
    for (int i = 0; i < m_theme->count(); ++i) {
        const Theme& t = Themes()[i];
        if (m_board.Int(member::LightSquareColor) == t.light && m_board.Int(member::DarkSquareColor) == t.dark
            && m_board.Int(member::BoardColor) == t.frame && m_board.Int(member::LabelColor) == t.labels)
            m_theme->setCurrentIndex(i);
    }
}

void fOptions::theme_chosen()
{
    // The theme is found by its shown name; no current text finds none and nothing changes.
    const Theme* theme = FindTheme(m_theme->currentText().toStdString());
    if (!theme)
        return;
    ApplyColors(m_board, ColorChoice{theme, theme->light, theme->dark});
    m_showCaptured->setChecked(theme->captured);
    // setChecked does not emit clicked, so captured_clicked is called to write the box's state to
    // the control and refit, as a click would.
    captured_clicked();
}

void fOptions::load_placement()
{
    // The dialog has a fixed size and is modal, so only its place is restored; a stored
    // minimised or maximised state would leave the user a dialog that cannot be seen or
    // that fills the screen with empty space. A place over the main window would hide the
    // board the dialog changes, so the dialog then opens beside the window instead.
    const QRect owner = parentWidget() ? parentWidget()->window()->frameGeometry() : QRect();
    std::optional<QPoint> place;
    if (!ReadIniValue("OptionsWindow", "WindowState", "").empty()) {
        const WindowPlacement p = LoadWindowPlacement("OptionsWindow");
        place = QPoint(ToPixelsX(p.left), ToPixelsY(p.top));
        if (owner.intersects(QRect(*place, size())))
            place.reset();
    }
    if (!place)
        place = PlaceBeside(owner, size(), screen_area(), board_area(owner));
    move(*place);
    // m_normal starts as the opening place, so done() has bounds to save even when the dialog is
    // never moved.
    m_normal = QRect(*place, size());
}

void fOptions::KeepBeside(const QRect& ownerFrame)
{
    // Nothing moves while the dialog stays clear of the refitted frame.
    if (!frameGeometry().intersects(ownerFrame))
        return;
    move(PlaceBeside(ownerFrame, size(), screen_area(), board_area(ownerFrame)));
}

// The control's place on the screen, for a main window whose frame is ownerFrame.
QRect fOptions::board_area(const QRect& ownerFrame) const
{
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    const QWidget* control = m_board.Widget();
    // Without an owner window that holds the control, the whole frame stands for the board.
    if (!window || !control || !window->isAncestorOf(control))
        return ownerFrame;
    const QPoint inFrame = window->geometry().topLeft() - window->frameGeometry().topLeft();
    // inFrame is the offset from the frame's corner to the window's client area, so adding it and
    // the control's place in the window turns ownerFrame's corner into the control's screen
    // rectangle, cut to the frame.
    return QRect(ownerFrame.topLeft() + inFrame + control->mapTo(window, QPoint(0, 0)), control->size()) & ownerFrame;
}

QRect fOptions::screen_area() const
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    // With no screen at all a 1024 by 768 area is assumed.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QPoint PlaceBeside(const QRect& owner, const QSize& size, const QRect& screen, const QRect& board)
{
    // std::clamp needs its low bound not above its high bound; std::max raises the high bound to
    // the screen's left or top when the dialog is larger than the screen, so that edge stays on
    // screen.
    const auto clamp_x = [&](int x) { return std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())); };
    const auto clamp_y = [&](int y) { return std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())); };
    // An invalid owner, as when there is no parent, centres the dialog on the screen.
    if (!owner.isValid())
        return screen.center() - QPoint(size.width() / 2, size.height() / 2);
    const int gap = 8;
    const int top = clamp_y(owner.top());
    // Right, then left, then below are tried, each only if the whole dialog fits with the gap. An
    // owner from x 100 to 899 with a 400-wide dialog on a screen 0 to 1279 fails right (899 + 8 +
    // 400 = 1307 > 1280) and left (100 - 8 - 400 < 0).
    if (owner.right() + gap + size.width() <= screen.right() + 1)
        return QPoint(owner.right() + 1 + gap, top);
    if (owner.left() - gap - size.width() >= screen.left())
        return QPoint(owner.left() - gap - size.width(), top);
    if (owner.bottom() + gap + size.height() <= screen.bottom() + 1)
        return QPoint(clamp_x(owner.left()), owner.bottom() + 1 + gap);
    // No room beside the window: where the dialog hides the least of the board.
    const QRect keep = board.isEmpty() ? owner : board;
    const int right = clamp_x(screen.right() + 1 - size.width()), bottom = clamp_y(screen.bottom() + 1 - size.height());
    // Each of these five places is scored by the area of the board it covers; min_element keeps
    // the first of equal scores, so the top right at the owner's top wins ties.
    const QPoint places[] = {QPoint(right, top), QPoint(right, bottom), QPoint(screen.left(), bottom),
                             QPoint(screen.left(), screen.top()), QPoint(right, screen.top())};
    const auto hidden = [&](const QPoint& at) {
        const QRect covered = keep & QRect(at, size);
        // long long keeps width times height from overflowing int.
        return covered.isEmpty() ? 0LL : static_cast<long long>(covered.width()) * covered.height();
    };
    return *std::ranges::min_element(places, {}, hidden);
}

void fOptions::select_sizes()
{
    const std::pair<QComboBox*, std::int32_t> lists[] = {
        {m_boardSize, member::BoardSquareSize}, {m_capturedSize, member::CapturedManSize}, {m_boxSize, member::BoxSquareSize}};
    for (const auto& [list, id] : lists) {
        const std::int32_t current = m_board.Int(id);
        for (int i = 0; i < list->count(); ++i) {
            // The first offered size at least the control's is selected; a value above every entry
            // selects none and leaves the list blank. With the control at 13, the board list
            // selects 14, and size_chosen writes 14 back.
            if (list->itemData(i).toInt() >= current) {
                const QSignalBlocker quiet(list);
                list->setCurrentIndex(i);
                // size_chosen is called directly so the control takes the listed size and the
                // owner refits.
                size_chosen(list, id);
                break;
            }
        }
    }
}

void fOptions::set_check_boxes()
{
    m_showLabels->setChecked(m_board.Bool(member::ShowBoardLabels));
    m_showCaptured->setChecked(m_board.Bool(member::ShowCapturedMen));
    // The click handlers write the values back and enable or disable the label-colour button and
    // the captured-size list to match.
    labels_clicked();
    captured_clicked();
}

void fOptions::size_chosen(QComboBox* list, std::int32_t id)
{
    // A blank list sets nothing.
    if (list->currentIndex() < 0)
        return;
    m_board.Set(id, std::int32_t{list->currentData().toInt()});
    m_resizeTable();
}

void fOptions::labels_clicked()
{
    m_board.Set(member::ShowBoardLabels, m_showLabels->isChecked());
    m_labelColor->setEnabled(m_showLabels->isChecked());
}

void fOptions::captured_clicked()
{
    m_board.Set(member::ShowCapturedMen, m_showCaptured->isChecked());
    m_resizeTable();
    m_capturedSize->setEnabled(m_showCaptured->isChecked());
}

void fOptions::choose_color(const char* title, std::int32_t id)
{
    // A cancelled chooser gives no value and leaves the control as it was.
    if (const auto color = Prompts::Color(this, title, m_board.Int(id))) {
        m_board.Set(id, *color);
        // One changed colour may break or complete a theme's match, so the theme list is selected
        // again.
        select_theme();
    }
}

void fOptions::ChooseChessFont()
{
    const auto name = Prompts::ChessFont(this, m_board.Text(member::ChessFontName));
    if (!name)
        return;
    m_board.Set(member::ChessFontName, *name);
    m_board.Set(member::ChessFontString, FontStringFor(*name));
    // A new font sizes only the board: the box and the captured men are measured in it
    // when their sizes are written again.
    m_board.Set(member::BoxSquareSize, m_board.Int(member::BoxSquareSize));
    m_board.Set(member::CapturedManSize, m_board.Int(member::CapturedManSize));
    // The owner refits after all four members are written, so the window sees the new font's sizes
    // at once.
    m_resizeTable();
}

void fOptions::SaveAsDefaults()
{
    // Only the control's sizes, colours and appearance are written here; the font and orientation
    // are written by the main window at close.
    WriteIniValue("Sizes", "Board", m_board.Int(member::BoardSquareSize));
    WriteIniValue("Sizes", "Captured", m_board.Int(member::CapturedManSize));
    WriteIniValue("Sizes", "Box", m_board.Int(member::BoxSquareSize));
    WriteIniValue("Colors", "Table", m_board.Int(member::BackColor));
    WriteIniValue("Colors", "Board", m_board.Int(member::BoardColor));
    WriteIniValue("Colors", "Labels", m_board.Int(member::LabelColor));
    WriteIniValue("Colors", "Light", m_board.Int(member::LightSquareColor));
    WriteIniValue("Colors", "Dark", m_board.Int(member::DarkSquareColor));
    WriteIniValue("Appearance", "ShowLabels", std::string(m_board.Bool(member::ShowBoardLabels) ? "1" : "0"));
    WriteIniValue("Appearance", "ShowCaptured", std::string(m_board.Bool(member::ShowCapturedMen) ? "1" : "0"));
}

int fOptions::placement_state() const
{
    // Unlike the main window, full screen is not counted as maximised.
    return (windowState() & Qt::WindowMinimized) ? 1 : (windowState() & Qt::WindowMaximized) ? 2 : 0;
}

void fOptions::remember_normal_bounds()
{
    if (placement_state() == 0)
        m_normal = QRect(pos(), size());
}

void fOptions::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    remember_normal_bounds();
}

void fOptions::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    remember_normal_bounds();
}

void fOptions::done(int result)
{
    // m_closed has the placement written once even when done runs more than once.
    if (!m_closed) {
        m_closed = true;
        remember_normal_bounds();
        // The place is saved in twips in the same section load_placement reads, so the next dialog
        // opens where this one was unless it would cover the main window.
        SaveWindowPlacement("OptionsWindow", placement_state(), ToTwipsX(m_normal.x()), ToTwipsY(m_normal.y()),
                            ToTwipsX(m_normal.width()), ToTwipsY(m_normal.height()));
    }
    QDialog::done(result);
}

}  // namespace merrowin
