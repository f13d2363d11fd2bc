#include "platform/qt/colors.h"

#include <QApplication>
#include <QPalette>
#include <array>

namespace velmora {

namespace {

constexpr std::uint32_t kSystemColorBit = 0x80000000u;

struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The Windows system colours by index (COLOR_SCROLLBAR = 0 ... COLOR_INFOBK = 24),
// each answered by the palette role that plays the same part.
constexpr std::array<SystemColor, 25> kSystemColors = {{
    {QPalette::Active, QPalette::Button},           // scroll bar
    {QPalette::Active, QPalette::Window},           // desktop
    {QPalette::Active, QPalette::Highlight},        // active caption
    {QPalette::Inactive, QPalette::Highlight},      // inactive caption
    {QPalette::Active, QPalette::Window},           // menu
    {QPalette::Active, QPalette::Base},             // window background
    {QPalette::Active, QPalette::WindowText},       // window frame
    {QPalette::Active, QPalette::WindowText},       // menu text
    {QPalette::Active, QPalette::Text},             // window text
    {QPalette::Active, QPalette::HighlightedText},  // caption text
    {QPalette::Active, QPalette::Window},           // active border
    {QPalette::Inactive, QPalette::Window},         // inactive border
    {QPalette::Active, QPalette::Dark},             // application workspace
    {QPalette::Active, QPalette::Highlight},        // highlight
    {QPalette::Active, QPalette::HighlightedText},  // highlighted text
    {QPalette::Active, QPalette::Button},           // button face
    {QPalette::Active, QPalette::Dark},             // button shadow
    {QPalette::Disabled, QPalette::Text},           // grey text
    {QPalette::Active, QPalette::ButtonText},       // button text
    {QPalette::Inactive, QPalette::HighlightedText},// inactive caption text
    {QPalette::Active, QPalette::Light},            // button highlight
    {QPalette::Active, QPalette::Shadow},           // 3D dark shadow
    {QPalette::Active, QPalette::Midlight},         // 3D light
    {QPalette::Active, QPalette::ToolTipText},      // tooltip text
    {QPalette::Active, QPalette::ToolTipBase},      // tooltip background
}};

}  // namespace

QColor to_qcolor(std::int32_t color)
{
    const auto value = static_cast<std::uint32_t>(color);
    if (value & kSystemColorBit) {
        const std::uint32_t index = value & 0xFFu;
        if (index >= kSystemColors.size())
            return QColor(Qt::black);
        const SystemColor& system = kSystemColors[index];
        return QApplication::palette().color(system.group, system.role);
    }
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

}  // namespace velmora
