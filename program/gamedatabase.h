#pragma once
// A PGN database taken apart into its games, each with its place in the text and the tags
// that name it. The games themselves are read by the control; this only finds where each
// one begins: at a tag line once the game before it has had its moves, never inside a
// "{...}" comment, a ";" comment or a "%" escape line.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace merrowin {

struct DatabaseGame {
    int number = 0;  // 1 for the first game of the text
    std::size_t offset = 0;
    std::size_t length = 0;
    std::map<std::string, std::string> tags;  // by the tag's name as written
};

std::vector<DatabaseGame> SplitGames(const std::string& text);

}  // namespace merrowin
