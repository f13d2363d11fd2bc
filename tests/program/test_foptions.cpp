// The options dialog against a stand-in control: size selection, the click actions, the
// colour dialogs, "Save as Defaults", the chess font chooser and the dialog's placement.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "program/fmain.h"
#include "program/fontchooser.h"
#include "program/foptions.h"
#include "program/prompts.h"
#include "tests/program/fake_control.h"
#include "tests/program/settings_fixture.h"

using namespace merrowin;
namespace member = velmora::member;

namespace {

// Each test gets a fresh fMain in SetUp; Open builds fOptions with a callback that counts resizes
// and then resizes the table, and Prepare fills the controls from the board.
class OptionsDialog : public SettingsFixture {
protected:
    void SetUp() override
    {
        SettingsFixture::SetUp();
        m_window = std::make_unique<fMain>(fake::Entry(), Dir());
    }

    std::unique_ptr<fOptions> Open()
    {
        // Counting before ResizeTable lets a test assert that one change caused exactly one
        // resize.
        auto dialog = std::make_unique<fOptions>(Board(), [this] { ++m_resizes; m_window->ResizeTable(); }, m_window.get());
        dialog->Prepare();
        return dialog;
    }
    BoardControl& Board() { return m_window->Board(); }
    fake::FakeControl& Fake() { return dynamic_cast<fake::FakeControl&>(*Board().Widget()); }
    template <typename W> static W* Find(fOptions& d, const char* name) { return d.findChild<W*>(name); }

    ScopedPrompts m_prompts;
    std::unique_ptr<fMain> m_window;
    int m_resizes = 0;
};

TEST_F(OptionsDialog, LayoutAndLists)
{
    auto d = Open();
    EXPECT_EQ(d->windowTitle(), "Diagram Options");
    auto* board = Find<QComboBox>(*d, "kBoardSize");
    auto* captured = Find<QComboBox>(*d, "kCapturedSize");
    // The board list has 13 sizes ending at 28; the captured list has 10 ending at 18.
    ASSERT_EQ(board->count(), 13);
    EXPECT_EQ(board->itemText(12), "28");
    EXPECT_EQ(captured->count(), 10);
    EXPECT_EQ(captured->itemText(9), "18");
    EXPECT_EQ(Find<QPushButton>(*d, "kSaveSettingsButton")->text(), "Save as Defaults");
}

TEST_F(OptionsDialog, ASizeNotInTheListRisesToTheNextAndOneTooLargeIsKept)
{
    // 15 is not listed, so 16 is selected and written back to the control; 18 and 6 are listed and
    // kept; 30 is above the list, so nothing is selected and the control keeps 30.
    struct Case { int size; const char* selected; int after; } cases[] = {
        {15, "16", 16}, {18, "18", 18}, {6, "6", 6}, {30, "", 30}};
    for (const auto& c : cases) {
        Board().Set(member::BoardSquareSize, std::int32_t{c.size});
        auto d = Open();
        EXPECT_EQ(Find<QComboBox>(*d, "kBoardSize")->currentText(), c.selected) << c.size;
        EXPECT_EQ(Board().Int(member::BoardSquareSize), c.after) << c.size;
        d->reject();
    }
}

TEST_F(OptionsDialog, ChoosingASizeSetsTheControlAndResizesIt)
{
    auto d = Open();
    auto* box = Find<QComboBox>(*d, "kBoxSize");
    m_resizes = 0;
    box->setCurrentIndex(box->findText("9"));
    // Qt emits activated only on user interaction, not on setCurrentIndex, so the test emits it
    // itself.
    emit box->activated(box->currentIndex());
    EXPECT_EQ(Board().Int(member::BoxSquareSize), 9);
    EXPECT_EQ(m_resizes, 1);
}

TEST_F(OptionsDialog, CheckBoxesSetTheControlAndEnableTheirNeighbours)
{
    auto d = Open();
    auto* labels = Find<QCheckBox>(*d, "kShowBoardLabels");
    auto* captured = Find<QCheckBox>(*d, "kShowCapturedMen");
    m_resizes = 0;
    // Unchecking captured men clears the property, disables the captured size list and resizes the
    // table once.
    captured->click();
    EXPECT_FALSE(Board().Bool(member::ShowCapturedMen));
    EXPECT_FALSE(Find<QComboBox>(*d, "kCapturedSize")->isEnabled());
    EXPECT_EQ(m_resizes, 1);
    captured->click();
    EXPECT_TRUE(Find<QComboBox>(*d, "kCapturedSize")->isEnabled());
    labels->click();
    EXPECT_FALSE(Board().Bool(member::ShowBoardLabels));
    EXPECT_FALSE(Find<QPushButton>(*d, "kLabelColorButton")->isEnabled());
    d->reject();

    // A reopened dialog reads its state from the control, so the unchecked labels box and the
    // disabled label colour button remain.
    auto again = Open();
    EXPECT_FALSE(Find<QCheckBox>(*again, "kShowBoardLabels")->isChecked());
    EXPECT_FALSE(Find<QPushButton>(*again, "kLabelColorButton")->isEnabled());
}

TEST_F(OptionsDialog, ColourDialogsSetTheirColourAndACancelChangesNothing)
{
    auto d = Open();
    // Each click takes the next queued answer: a colour sets its property, and a cancel leaves
    // BackColor at its default.
    Prompts::Queue(PromptAnswer::Color(0x00FF00));
    Find<QPushButton>(*d, "kBoardColorButton")->click();
    EXPECT_EQ(Board().Int(member::BoardColor), 0x00FF00);
    Prompts::Queue(PromptAnswer::CancelColor());
    Find<QPushButton>(*d, "kTableColorButton")->click();
    EXPECT_EQ(Board().Int(member::BackColor), 0xC0C0C0);
    Prompts::Queue(PromptAnswer::Color(255));
    Find<QPushButton>(*d, "kLabelColorButton")->click();
    EXPECT_EQ(Board().Int(member::LabelColor), 255);
    ASSERT_EQ(Prompts::Shown().size(), 3u);
    EXPECT_EQ(Prompts::Shown()[0].text, "Board Color");
    EXPECT_EQ(Prompts::Shown()[1].text, "Table Color");
    EXPECT_EQ(Prompts::Shown()[2].text, "Label Color");
    // Each dialog starts from the colour it changes.
    EXPECT_EQ(Prompts::Shown()[0].color, 0x80);
    EXPECT_EQ(Prompts::Shown()[1].color, 0xC0C0C0);
    EXPECT_EQ(Prompts::Shown()[2].color, 0xFFFFFF);
}

TEST_F(OptionsDialog, SaveAsDefaultsWritesTheKeysInOrder)
{
    auto d = Open();
    Find<QPushButton>(*d, "kSaveSettingsButton")->click();
    // Colours are written in decimal: 0xC0C0C0 is 12632256, 0x80 is 128 and 0xFFFFFF is 16777215.
    // Sizes come in the order Board, Captured, Box, and sections are separated by blank lines.
    EXPECT_EQ(Text(),
              "[Sizes]\nBoard=18\nCaptured=18\nBox=18\n\n"
              "[Colors]\nTable=12632256\nBoard=128\nLabels=16777215\nLight=16777215\nDark=12632256\n\n"
              "[Appearance]\nShowLabels=1\nShowCaptured=1\n");
}

// A theme sets the colours at once and shows while they are its own; saved as defaults,
// the next start has them.
TEST_F(OptionsDialog, AThemeSetsTheColoursAndIsSavedAsDefaults)
{
    auto d = Open();
    auto* themes = Find<QComboBox>(*d, "kThemeList");
    // The default colours match "classic"; choosing "print" sets the light squares and labels and
    // also hides captured men, unchecking their box.
    EXPECT_EQ(themes->currentText(), "classic");
    themes->setCurrentIndex(themes->findText("print"));
    emit themes->activated(themes->currentIndex());
    EXPECT_EQ(Board().Int(member::LightSquareColor), 0xFFFFFF);
    EXPECT_EQ(Board().Int(member::LabelColor), 0);
    EXPECT_FALSE(Board().Bool(member::ShowCapturedMen));
    EXPECT_FALSE(Find<QCheckBox>(*d, "kShowCapturedMen")->isChecked());
    Prompts::Queue(PromptAnswer::Color(0x123456));
    Find<QPushButton>(*d, "kDarkColorButton")->click();
    EXPECT_EQ(Board().Int(member::DarkSquareColor), 0x123456);
    // Once one colour is changed, no theme matches, so the list shows no selection.
    EXPECT_EQ(themes->currentIndex(), -1) << "no theme has these colours";
    Find<QPushButton>(*d, "kSaveSettingsButton")->click();
    // 0x123456 is written as 1193046, after the theme's light colour.
    EXPECT_NE(Text().find("Light=16777215\nDark=1193046\n"), std::string::npos) << Text();
}

TEST_F(OptionsDialog, TheChessFontChooserSetsTheFontAndAStringThatSuitsIt)
{
    auto d = Open();
    // A font other than Chess Cases gets the letter string, Chess Cases gets its own string, and a
    // cancel leaves font and string unchanged.
    Prompts::Queue(PromptAnswer::Font("DejaVu Sans"));
    Find<QPushButton>(*d, "kChessFontButton")->click();
    EXPECT_EQ(Board().Text(member::ChessFontName), "DejaVu Sans");
    EXPECT_EQ(Board().Text(member::ChessFontString), "KQRBNPkqrbnp");
    Prompts::Queue(PromptAnswer::Font("Chess Cases"));
    Find<QPushButton>(*d, "kChessFontButton")->click();
    EXPECT_EQ(Board().Text(member::ChessFontString), "kqrbnplwtvmo");
    Prompts::Queue(PromptAnswer::CancelFont());
    Find<QPushButton>(*d, "kChessFontButton")->click();
    EXPECT_EQ(Board().Text(member::ChessFontName), "Chess Cases");
    d->reject();
    m_window->close();
    // Closing the window writes the font still in use.
    EXPECT_EQ(ReadIniValue("ChessFont", "FontName", ""), "Chess Cases");
}

TEST_F(OptionsDialog, OpensBesideTheWindowAndComesBackWhereItWasLeft)
{
    m_window->setGeometry(20, 30, 300, 250);
    auto d = Open();
    // The dialog opens clear of the window, on its right where the screen has room.
    EXPECT_FALSE(d->frameGeometry().intersects(m_window->frameGeometry()));
    EXPECT_GT(d->x(), m_window->frameGeometry().right()) << "to the right, where there is room";
    d->show();
    d->move(380, 300);
    Find<QPushButton>(*d, "kDoneButton")->click();
    // Done stores the dialog's placement, so the next dialog opens at the spot where this one was
    // left.
    EXPECT_NE(ReadIniValue("OptionsWindow", "WindowState", ""), "");
    auto again = Open();
    again->show();
    EXPECT_EQ(again->pos(), QPoint(380, 300));
    // A place over the window, as a dialog centred on the screen was left, gives way.
    again->move(m_window->pos() + QPoint(40, 40));
    Find<QPushButton>(*again, "kDoneButton")->click();
    auto third = Open();
    EXPECT_FALSE(third->frameGeometry().intersects(m_window->frameGeometry()));
}

TEST(PlaceBeside, RightThenLeftThenBelowThenWhereItHidesTheLeastOfTheBoard)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize size(300, 200);
    // Worked cases with a 300 by 200 dialog and an 8-pixel gap: right gives 100 + 400 + 8 = 508;
    // left gives 500 - 8 - 300 = 192; below gives 50 + 300 + 8 = 358; a y of 700 is pulled up to
    // 800 - 200 = 600. With no room beside, (700, 0) is tried first; the second board reaches y
    // 460, so the bottom corner (700, 600) hides none of it; in the third the board fills x 500 to
    // 1000, so (0, 600) is chosen.
    struct Case { QRect owner; QRect board; QPoint place; } cases[] = {
        {QRect(100, 100, 400, 300), {}, QPoint(508, 100)},   // right
        {QRect(500, 100, 400, 300), {}, QPoint(192, 100)},   // left
        {QRect(250, 50, 500, 300), {}, QPoint(250, 358)},    // below
        {QRect(100, 700, 400, 90), {}, QPoint(508, 600)},    // right, kept on the screen
        // No room beside: the screen's right edge by the window's top, unless a corner
        // hides less of the board in the window.
        {QRect(0, 0, 900, 700), QRect(0, 60, 400, 400), QPoint(700, 0)},
        {QRect(0, 0, 900, 700), QRect(20, 60, 800, 400), QPoint(700, 600)},
        {QRect(100, 0, 900, 800), QRect(500, 0, 500, 700), QPoint(0, 600)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceBeside(c.owner, size, screen, c.board), c.place) << c.owner.x() << "," << c.owner.y();
}

// A window that grows under the open dialog, as a larger board makes it, pushes the dialog
// aside again; one that stays clear of it leaves it where it is.
TEST_F(OptionsDialog, AWindowGrownUnderTheDialogPushesItAside)
{
    m_window->setGeometry(20, 30, 300, 250);
    auto d = Open();
    d->show();
    const QPoint beside = d->pos();
    // An unchanged window rect leaves the dialog where it is; a rect grown 50 pixels past the
    // dialog's left edge overlaps it and must push it clear.
    d->KeepBeside(QRect(20, 30, 300, 250));
    EXPECT_EQ(d->pos(), beside);
    const QRect grown(20, 30, beside.x() + 50, 400);
    d->KeepBeside(grown);
    EXPECT_FALSE(d->frameGeometry().intersects(grown));
}

}  // namespace

namespace {

TEST(FontChooser, OffersTheBuiltInChessFontFirstThenTheInstalledFonts)
{
    // The chooser opens on the font it is given, lists Chess Cases first, and FontStringFor gives
    // the letter string for any other font.
    merrowin::FontChooser chooser("DejaVu Sans");
    auto* list = chooser.findChild<QListWidget*>("kFontList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->item(0)->text(), "Chess Cases");
    EXPECT_GT(list->count(), 1);
    EXPECT_EQ(chooser.Chosen(), "DejaVu Sans") << "opens on the current font";
    list->setCurrentRow(0);
    EXPECT_EQ(chooser.Chosen(), "Chess Cases");
    EXPECT_EQ(merrowin::FontStringFor("Chess Cases"), "kqrbnplwtvmo");
    EXPECT_EQ(merrowin::FontStringFor("Liberation Mono"), "KQRBNPkqrbnp");
}

}  // namespace
