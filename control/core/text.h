#pragma once
// Plain text helpers the whole control shares: case, blanks and lenient numbers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Gets the text with ASCII letters in upper case; other bytes stay as they are.
std::string upper_case(std::string_view text);
// Gets the text with ASCII letters in lower case; other bytes stay as they are.
std::string lower_case(std::string_view text);

// Trims blanks (spaces only) from both ends.
std::string trim_blanks(std::string_view text);

// Splits the text at runs of blanks; no empty pieces.
std::vector<std::string> split_blanks(std::string_view text);

// Reads a number the lenient way: leading blanks skipped, then the longest prefix that
// reads as a decimal number with optional sign, fraction and exponent; 0 when none does.
double lenient_number(std::string_view text);

// Gets the whole number nearest to a value (a half goes to the even neighbour), or
// nothing when it does not fit 32 bits.
std::optional<std::int32_t> rounded_int32(double value);

}  // namespace velmora
