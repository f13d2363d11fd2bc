#include "control/game/fpromote.h"

#include <cstdint>

#include "control/core/cdebug.h"
#include "control/core/ilabelarray.h"
#include "control/core/itoolkit.h"
#include "control/core/procedure.h"

namespace velmora {

namespace {

// The men offered, in the order shown. A pawn may not stay a pawn on the last rank, so
// it is not among them. The characters are those of the "Chess Cases" font.
constexpr const char* kWhiteCharacters = "qrbn";
constexpr const char* kWhiteAnswers = "QRBN";
constexpr const char* kBlackCharacters = "wtvm";
constexpr const char* kBlackAnswers = "qrbn";
constexpr int kSquareCount = 4;

constexpr const char* kFontName = "Chess Cases";
constexpr double kFontSize = 24;
// The system's window background and window text colours.
constexpr auto kWindowColor = static_cast<std::int32_t>(0x80000005u);
constexpr auto kWindowTextColor = static_cast<std::int32_t>(0x80000008u);
// The margin of the window around its row of men, in pixels.
constexpr int kMarginPixels = 10;

}  // namespace

fPromote::fPromote() : m_trace(TracingOn()) {}

fPromote::~fPromote() = default;

std::string fPromote::AskWhitePiece()
{
    return run<std::string>(m_trace, "fPromote", "AskWhitePiece", "",
                            [&](std::string& result) { result = ask(true); });
}

std::string fPromote::AskBlackPiece()
{
    return run<std::string>(m_trace, "fPromote", "AskBlackPiece", "",
                            [&](std::string& result) { result = ask(false); });
}

void fPromote::SetTrace() { m_trace = TracingOn(); }

// Shows the window modally until a man is clicked or the window is closed; the window
// is gone again when this returns, also when a step fails.
std::string fPromote::ask(bool white)
{
    m_choice.clear();
    try {
        load_window();
        if (white)
            show_white_pieces();
        else
            show_black_pieces();
        place_squares();
        m_window->ShowModal();
    } catch (...) {
        unload_window();
        throw;
    }
    unload_window();
    return m_choice;
}

// Makes the window, its box and the first square with the design settings, then the
// other squares as copies of the first.
void fPromote::load_window()
{
    IToolkit& toolkit = Toolkit();
    m_window = toolkit.CreateModalWindow();
    m_window->Caption("");
    m_box = toolkit.CreatePanel(&m_window->Client());
    m_box->BackColor(kWindowColor);
    m_squares = toolkit.CreateLabelArray(*m_box, "kBoxSquare");

    ILabel& first = m_squares->Load(0);
    first.BorderSingle(true);
    first.Centered(true);
    first.FontName(kFontName);
    first.FontSize(kFontSize);
    first.BackColor(kWindowColor);
    first.ForeColor(kWindowTextColor);
    first.AutoSize(true);
    for (int i = 1; i < kSquareCount; ++i)
        m_squares->Load(i);
    for (int i = 0; i < kSquareCount; ++i)
        m_squares->Load(i).OnMouseUp([this, i](const MouseUp& up) {
            if (up.button == MouseButton::Left)
                kBoxSquare_Click(i);
        });
}

void fPromote::show_white_pieces()
{
    run_void(m_trace, "fPromote", "show_white_pieces",
             [&] { show_pieces(kWhiteCharacters, kWhiteAnswers); });
}

void fPromote::show_black_pieces()
{
    run_void(m_trace, "fPromote", "show_black_pieces",
             [&] { show_pieces(kBlackCharacters, kBlackAnswers); });
}

// Each square shows a man's character and carries the man's letter as its tag.
void fPromote::show_pieces(const char* characters, const char* answers)
{
    for (int i = 0; i < kSquareCount; ++i) {
        ILabel& square = m_squares->Load(i);
        square.Caption(std::string(1, characters[i]));
        square.Tag(std::string(1, answers[i]));
    }
}

// Lines the squares up from the left, each as wide as its character makes it, fits the
// box to the row and the window to the box with a margin, and centres the window on
// the screen. Runs after the captions are set, since the squares size to them.
void fPromote::place_squares()
{
    IToolkit& toolkit = Toolkit();
    int left = 0;
    int height = 0;
    for (int i = 0; i < kSquareCount; ++i) {
        ILabel& square = m_squares->Load(i);
        square.Move(left, 0, square.Width(), square.Height());
        square.Visible(true);
        left += square.Width();
        height = square.Height();
    }
    m_box->Move(0, 0, left, height);
    m_box->Visible(true);

    const int width = left + kMarginPixels * toolkit.TwipsPerPixelX();
    const int windowHeight = height + kMarginPixels * toolkit.TwipsPerPixelY();
    m_window->Move(0, 0, width, windowHeight);
    m_window->Client().Refresh();
    m_window->Move((toolkit.ScreenWidth() - m_window->Width()) / 2,
                   (toolkit.ScreenHeight() - m_window->Height()) / 2, m_window->Width(),
                   m_window->Height());
}

// A click on a square answers with its man and hides the window, which ends the modal
// showing.
void fPromote::kBoxSquare_Click(int index)
{
    run_void(m_trace, "fPromote", "kBoxSquare_Click", [&] {
        ILabel* square = m_squares ? m_squares->Element(index) : nullptr;
        if (!square)
            throw run_time_error("no such promotion square");
        m_choice = square->Tag();
        m_window->Hide();
    }, index);
}

void fPromote::unload_window()
{
    m_squares.reset();
    m_box.reset();
    m_window.reset();
}

}  // namespace velmora
