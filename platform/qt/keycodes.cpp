/*
 * Converts Qt key codes to the virtual-key codes and shift masks the control uses: letters and
 * main-row digits keep their code, keypad digits and function keys are counted from a base, the
 * rest come from a fixed table, and anything else gives 0.
 */
#include "platform/qt/keycodes.h"

#include <array>
#include <utility>

#include "control/core/visual.h"

namespace velmora {

namespace {

// Keys whose code is not their character.
constexpr std::array<std::pair<int, int>, 34> kNamedKeys = {{
    {Qt::Key_Backspace, KeyBack},  {Qt::Key_Tab, KeyTab},          {Qt::Key_Backtab, KeyTab},
    {Qt::Key_Return, KeyReturn},   {Qt::Key_Enter, KeyReturn},     {Qt::Key_Shift, KeyShift},
    {Qt::Key_Control, KeyControl}, {Qt::Key_Alt, KeyAlt},          {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},        {Qt::Key_Escape, KeyEscape},    {Qt::Key_Space, KeySpace},
    {Qt::Key_PageUp, KeyPageUp},   {Qt::Key_PageDown, KeyPageDown}, {Qt::Key_End, KeyEnd},
    {Qt::Key_Home, KeyHome},       {Qt::Key_Left, KeyLeft},        {Qt::Key_Up, KeyUp},
    {Qt::Key_Right, KeyRight},     {Qt::Key_Down, KeyDown},        {Qt::Key_Insert, KeyInsert},
    {Qt::Key_Delete, KeyDelete},   {Qt::Key_Semicolon, 186},       {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},           {Qt::Key_Comma, 188},           {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},         {Qt::Key_Slash, 191},           {Qt::Key_QuoteLeft, 192},
    {Qt::Key_BracketLeft, 219},    {Qt::Key_Backslash, 220},       {Qt::Key_BracketRight, 221},
    {Qt::Key_Apostrophe, 222},
}};

constexpr int kNumpad0 = 96;

}  // namespace

int virtual_key_code(int qt_key, Qt::KeyboardModifiers modifiers)
{
    // Keypad digits start at kNumpad0: Key_5 with KeypadModifier gives 96 + 5 = 101, while a
    // main-row 5 keeps Qt's own code.
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier) ? kNumpad0 + (qt_key - Qt::Key_0) : qt_key;
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z)
        return qt_key;  // Qt's letter keys are the upper-case ASCII codes, as are Windows'
    // Function keys are counted from KeyF1, so Key_F3 gives KeyF1 + 2.
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24)
        return KeyF1 + (qt_key - Qt::Key_F1);
    // A linear scan where the first match wins; some Qt keys share a code, such as Backtab with
    // Tab and Plus with Equal.
    for (const auto& [key, code] : kNamedKeys)
        if (key == qt_key)
            return code;
    return 0;
}

int shift_state(Qt::KeyboardModifiers modifiers)
{
    // Only Shift, Control and Alt are mapped; any other modifier, the keypad one included, adds
    // nothing.
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state |= ShiftMask;
    if (modifiers & Qt::ControlModifier)
        state |= CtrlMask;
    if (modifiers & Qt::AltModifier)
        state |= AltMask;
    return state;
}

}  // namespace velmora
