#pragma once
// Board themes: the colours of the light and dark squares, the board's frame and its
// labels, by name, and the text of --colors and the service's colors parameter: a theme's
// name, or the light and dark squares' colours ("#f0d9b5,#b58863").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace merrowin {

struct Theme {
    const char* name;
    std::int32_t light, dark;  // RGB, red in the lowest byte
    std::int32_t frame;        // the board panel around the squares (BoardColor)
    std::int32_t labels;       // the rank and file labels (LabelColor)
    bool captured;             // whether the captured men's bands are shown
};

// classic (the control's own look, the default), brown, blue, green and print (black and
// white for books: a white frame, black labels, no captured men).
const std::vector<Theme>& Themes();
const Theme* FindTheme(const std::string& name);

// What --colors asks for: a whole theme, or only the squares' two colours.
struct ColorChoice {
    const Theme* theme = nullptr;
    std::int32_t light = 0, dark = 0;
};

// Reads NAME or LIGHT,DARK (each #rrggbb or rrggbb); nullopt with a reason.
std::optional<ColorChoice> ParseColors(const std::string& text, std::string& error);

}  // namespace merrowin
