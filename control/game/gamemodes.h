#pragma once
// The game's modes and move modes, as the control's type library names them. Each is a
// namespace of 32-bit values, so a host writes them qualified, as enumGameMode::bsLocked.
#include <cstdint>

namespace velmora {

namespace enumMoveMode {
inline constexpr std::int32_t mmDrag = 0;
inline constexpr std::int32_t mmClick = 1;
}  // namespace enumMoveMode

namespace enumGameMode {
inline constexpr std::int32_t gmSetup = 0;
inline constexpr std::int32_t gmPlay = 1;
inline constexpr std::int32_t bsLocked = 2;
}  // namespace enumGameMode

}  // namespace velmora
