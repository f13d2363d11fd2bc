/*
 * Holds a fixed table of board themes and reads the colours option's text. A theme found by its
 * exact name yields that theme together with its square colours. Any other text is read as two hex
 * colours split at the first comma. Colours are packed with red in the lowest byte, the order
 * rgb() builds. Themes() builds its table once, as a function-local static, so the pointers
 * FindTheme returns stay valid for the life of the program.
 */
#include "program/themes.h"

#include <algorithm>

namespace merrowin {

namespace {

// For example, rgb(128, 0, 0) is 0x000080.
constexpr std::int32_t rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

std::optional<std::int32_t> parse_rgb(std::string text)
{
    // A leading '#' is optional; after it, exactly six hex digits must remain, so "#fff" and
    // "f0d9b5x" fail.
    if (!text.empty() && text[0] == '#')
        text.erase(0, 1);
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    // The text is read as 0xRRGGBB and repacked in reverse order: "b58863" puts red 0xB5 in the
    // low byte.
    const long value = std::stol(text, nullptr, 16);
    return rgb(static_cast<int>(value >> 16) & 0xFF, static_cast<int>(value >> 8) & 0xFF, static_cast<int>(value) & 0xFF);
}

}  // namespace

const std::vector<Theme>& Themes()
{
    static const std::vector<Theme> themes{
        {"classic", rgb(255, 255, 255), rgb(192, 192, 192), rgb(128, 0, 0), rgb(255, 255, 255), true},
        {"brown", rgb(240, 217, 181), rgb(181, 136, 99), rgb(102, 66, 40), rgb(240, 217, 181), true},
        {"blue", rgb(222, 227, 230), rgb(140, 162, 173), rgb(48, 72, 96), rgb(222, 227, 230), true},
        {"green", rgb(238, 238, 210), rgb(118, 150, 86), rgb(46, 94, 62), rgb(238, 238, 210), true},
        {"print", rgb(255, 255, 255), rgb(176, 176, 176), rgb(255, 255, 255), rgb(0, 0, 0), false},
    };
    return themes;
}

const Theme* FindTheme(const std::string& name)
{
    const auto& themes = Themes();
    // Names match case-sensitively; null when no name matches.
    const auto found = std::find_if(themes.begin(), themes.end(), [&](const Theme& t) { return name == t.name; });
    return found == themes.end() ? nullptr : &*found;
}

std::optional<ColorChoice> ParseColors(const std::string& text, std::string& error)
{
    // A theme's name is tried before the colour-pair form.
    if (const Theme* theme = FindTheme(text))
        return ColorChoice{theme, theme->light, theme->dark};
    // The split is at the first comma; a second comma stays in the dark part, which then fails the
    // six-digit check.
    const auto comma = text.find(',');
    if (comma != std::string::npos) {
        const auto light = parse_rgb(text.substr(0, comma)), dark = parse_rgb(text.substr(comma + 1));
        if (light && dark)
            return ColorChoice{nullptr, *light, *dark};
    }
    // The error lists every theme's name in table order.
    std::string names;
    for (const Theme& t : Themes())
        names += (names.empty() ? "" : ", ") + std::string(t.name);
    error = "colors " + text + ": expected a theme (" + names + ") or LIGHT,DARK as #rrggbb,#rrggbb";
    return std::nullopt;
}

}  // namespace merrowin
