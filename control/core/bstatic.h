#pragma once
// Square names, man letters and board images: the plain text forms every part of the
// control exchanges. Square index = (file - 1) + 8 * (rank - 1): a1 = 0, h1 = 7, h8 = 63.
#include <cstdint>
#include <string>

#include "control/chess/types.h"
#include "control/core/text.h"

namespace velmora {

inline constexpr const char* kManLetters = "KQRBNPkqrbnp";

// The published colour codes of men and sides, as 32-bit values.
inline constexpr std::int32_t kNoColor = color_code(Color::None);
inline constexpr std::int32_t kWhite = color_code(Color::White);
inline constexpr std::int32_t kBlack = color_code(Color::Black);

// Gets the name ("e4") of a square index 0 to 63.
std::string SquareAN(std::int32_t index);
// Gets the index of a square name, or -1 when the text names no square (blanks included).
std::int32_t ANSquareIndex(const std::string& name);
// Gets both forms of a square given as a name; index -1 and an empty name when it names
// none. A name with blanks around it gets index -1 but keeps its text, lower-cased, as
// the name: only the trimmed text is checked before the untrimmed one is converted.
void GetSquareIndexAndAN(const std::string& square, std::int32_t& index, std::string& name);
// Gets both forms of a square given as an index.
void GetSquareIndexAndAN(std::int32_t square, std::int32_t& index, std::string& name);
bool ValidSquare(const std::string& square);
bool ValidSquare(std::int32_t square);
// True for a man letter or an empty square (blanks are trimmed).
bool IsValidMan(const std::string& man);
// True for exactly 64 characters, each a man letter or a blank.
bool IsValidBoardImage(const std::string& image);
std::int32_t OppositeColor(std::int32_t color);
// Gets the square name of a file and rank 1 to 8 (not range checked).
std::string FileRankAN(std::int32_t file, std::int32_t rank);
// Gets the file and rank numbers of a square name (not validated).
void ANFileRank(const std::string& name, std::int32_t& file, std::int32_t& rank);
std::int32_t ANFileNumber(const std::string& name);
std::int32_t ANRankNumber(const std::string& name);

}  // namespace velmora
