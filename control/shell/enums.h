#pragma once
// The six enumerations of the control's type library; the game and move modes are the
// game's own (control/game/gamemodes.h). Each is a namespace of 32-bit values, so a host
// writes them qualified, as enumGameMode::bsLocked, and they never collide with the
// game's own names for the same values.
#include <cstdint>

#include "control/game/gamemodes.h"

namespace velmora {

namespace enumWBColor {
inline constexpr std::int32_t wbcNone = 0;
inline constexpr std::int32_t wbcEither = 0;
inline constexpr std::int32_t wbcWhite = 1;
inline constexpr std::int32_t wbcBlack = 2;
}  // namespace enumWBColor

namespace enumAbstractionType {
inline constexpr std::int32_t atCyber = 0;
inline constexpr std::int32_t atVisual = 1;
}  // namespace enumAbstractionType

namespace enumEditMode {
inline constexpr std::int32_t emNone = 0;
inline constexpr std::int32_t emAddOnly = 1;
inline constexpr std::int32_t emAny = 2;
}  // namespace enumEditMode

namespace enumCommentFormat {
inline constexpr std::int32_t cfNone = 0;
inline constexpr std::int32_t cfNormal = 1;
inline constexpr std::int32_t cfWide = 2;
}  // namespace enumCommentFormat

}  // namespace velmora
