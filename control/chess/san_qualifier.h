#pragma once
// The rule that tells two men of a kind apart in a move's text.
#include <string>
#include <string_view>

namespace velmora {

// Tells a man on `origin` apart from the men on `others` (square names run together) that
// reach the same target: its file letter, else its rank digit, else the whole square name.
// Square names may be written in either case; the answer is in lower case.
std::string san_qualifier(std::string_view origin, std::string_view others);

}  // namespace velmora
