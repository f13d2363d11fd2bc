#pragma once
// Qt's keys as the key codes and shift states the control's key handlers expect.
#include <Qt>

namespace velmora {

// The Windows virtual-key code of a Qt key; 0 for a key without one.
int virtual_key_code(int qt_key, Qt::KeyboardModifiers modifiers);
// ShiftMask, CtrlMask and AltMask of the modifiers held down.
int shift_state(Qt::KeyboardModifiers modifiers);

}  // namespace velmora
