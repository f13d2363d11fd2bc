#pragma once
// The six enumerations of the control's type library. Each is a namespace of 32-bit
// values, so a host writes them qualified, as enumGameMode::bsLocked, and they never
// collide with the game's own names for the same values.
#include <cstdint>

namespace velmora {

namespace enumWBColor {
inline constexpr std::int32_t wbcNone = 0;
inline constexpr std::int32_t wbcEither = 0;
inline constexpr std::int32_t wbcWhite = 1;
inline constexpr std::int32_t wbcBlack = 2;
}  // namespace enumWBColor

namespace enumMoveMode {
inline constexpr std::int32_t mmDrag = 0;
inline constexpr std::int32_t mmClick = 1;
}  // namespace enumMoveMode

namespace enumAbstractionType {
inline constexpr std::int32_t atCyber = 0;
inline constexpr std::int32_t atVisual = 1;
}  // namespace enumAbstractionType

namespace enumGameMode {
inline constexpr std::int32_t gmSetup = 0;
inline constexpr std::int32_t gmPlay = 1;
inline constexpr std::int32_t bsLocked = 2;
}  // namespace enumGameMode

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
