/*
 * Applies the program's settings to a BoardControl in fixed steps: design properties through
 * ReadProperties, the settings file through ReadIniValue, colour themes, flipping and sizing. Each
 * step writes members with Set and reads current values with Int or Bool. Many fallbacks for the
 * settings file are the control's values at that moment, so what ran before decides what a missing
 * or unreadable setting leaves in place.
 */
#include "program/controlsetup.h"

#include <QWidget>

#include "program/bgenutil.h"
#include "program/commandline.h"
#include "program/propertymap.h"
#include "program/screen.h"

namespace merrowin {

namespace member = velmora::member;

void ApplyDesignSettings(BoardControl& board)
{
    PropertyMap design{
        {"AbstractionType", std::int32_t{0}},
        {"BackColor", std::int32_t{0xC0C0C0}},
        {"BoardColor", std::int32_t{0x80}},
        {"BoxSquareSize", std::int32_t{14}},
        {"ChessFontName", std::string("Courier New")},
        {"ChessFontString", std::string("KQRBNPkqrbnp")},
        {"HighlightMoves", false},
        {"HighlightColor", std::int32_t{0x80}},
        {"LabelColor", std::int32_t{0xFFFFFF}},
    };
    board.Control().ReadProperties(design);
}

void ApplyStoredSettings(BoardControl& board, const std::function<void(const std::string&)>& warn)
{
    // These are set before the file is read, so truth below falls back to true when ShowLabels or
    // ShowCaptured is missing or unreadable.
    board.Set(member::ShowBoardLabels, true);
    board.Set(member::ShowCapturedMen, true);
    // A diagram's labels, frame and captured men keep to its squares at any size.
    board.Set(member::ScaleWithSquares, true);

    // text passes the stored string through unchanged; number gives its fallback both to
    // ReadIniValue and to IniToInt32.
    const auto text = [&](const char* section, const char* key, const char* fallback, std::int32_t id) {
        board.Set(id, ReadIniValue(section, key, fallback));
    };
    const auto number = [&](const char* section, const char* key, std::int32_t fallback, std::int32_t id) {
        board.Set(id, IniToInt32(ReadIniValue(section, key, fallback), fallback));
    };
    // A size the program does not draw would give a board cut short or no board at all.
    const auto size = [&](const char* key, std::int32_t id) {
        constexpr std::int32_t kDefault = 18;
        const std::string stored = ReadIniValue("Sizes", key, kDefault);
        std::int32_t value = IniToInt32(stored, kDefault);
        // Example: a stored "300" is above kSizeRange.high 200, so 18 is set, and warn, when
        // given, hears "the setting Sizes/Board=300 is not a size from 6 to 200; 18 is used".
        if (value < kSizeRange.low || value > kSizeRange.high) {
            if (warn)
                warn(std::string("the setting Sizes/") + key + "=" + stored + " is not a size from "
                     + std::to_string(kSizeRange.low) + " to " + std::to_string(kSizeRange.high) + "; "
                     + std::to_string(kDefault) + " is used");
            value = kDefault;
        }
        board.Set(id, value);
    };
    const auto truth = [&](const char* section, const char* key, std::int32_t id) {
        // The control's current value is the fallback, so a missing key changes nothing.
        const bool current = board.Bool(id);
        board.Set(id, IniToBool(ReadIniValue(section, key, current), current));
    };

    text("ChessFont", "FontName", "Chess Cases", member::ChessFontName);
    text("ChessFont", "FontString", "kqrbnplwtvmo", member::ChessFontString);
    size("Board", member::BoardSquareSize);
    size("Box", member::BoxSquareSize);
    size("Captured", member::CapturedManSize);
    // The colour fallbacks are read from the control here, after the design settings, so a missing
    // colour key keeps what the control already shows.
    number("Colors", "Table", board.Int(member::BackColor), member::BackColor);
    number("Colors", "Board", board.Int(member::BoardColor), member::BoardColor);
    number("Colors", "Labels", board.Int(member::LabelColor), member::LabelColor);
    number("Colors", "Light", board.Int(member::LightSquareColor), member::LightSquareColor);
    number("Colors", "Dark", board.Int(member::DarkSquareColor), member::DarkSquareColor);
    truth("Appearance", "ShowLabels", member::ShowBoardLabels);
    truth("Appearance", "ShowCaptured", member::ShowCapturedMen);
    number("Appearance", "Orientation", board.Int(member::BoardOrientation), member::BoardOrientation);
}

void ApplyColors(BoardControl& board, const ColorChoice& colors)
{
    board.Set(member::LightSquareColor, colors.light);
    board.Set(member::DarkSquareColor, colors.dark);
    // Without a theme only the squares change; frame, labels and captured men keep their values.
    if (!colors.theme)
        return;
    board.Set(member::BoardColor, colors.theme->frame);
    board.Set(member::LabelColor, colors.theme->labels);
    board.Set(member::ShowCapturedMen, colors.theme->captured);
}

void FlipBoard(BoardControl& board)
{
    // Example: orientation 1 gives 2, while 2, 0 or any other value gives 1.
    board.Set(member::BoardOrientation, std::int32_t{board.Int(member::BoardOrientation) == 1 ? 2 : 1});
}

// A control that knows the size that shows its move grid and comment box beside the
// board gets that size; one that does not, its least size.
void ResizeTable(BoardControl& board)
{
    std::int32_t width = board.Int(member::FitWidth);
    std::int32_t height = board.Int(member::FitHeight);
    // A dimension of 5 or less counts as no fitting size, and the minimum size is tried instead;
    // if that is also 5 or less, the geometry is left as it was.
    if (width <= 5 || height <= 5) {
        width = board.Int(member::MinWidth);
        height = board.Int(member::MinHeight);
    }
    if (width > 5 && height > 5)
        board.Widget()->setGeometry(0, 0, ToPixelsX(width), ToPixelsY(height));
}

}  // namespace merrowin
