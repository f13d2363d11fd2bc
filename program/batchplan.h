#pragma once
// What a batch is to draw, read before anything is drawn: the lines of a batch list, or the
// games of a PGN database, each with the file its diagram goes to. A shard keeps every
// count-th item starting at index, so one list can be split over processes or machines.
#include <optional>
#include <string>
#include <vector>

#include "program/nametemplate.h"

namespace merrowin {

struct Shard {
    int index = 0;
    int count = 1;

    // Whether the item at this place (0 for the first) belongs to the shard.
    bool Takes(std::size_t place) const { return static_cast<int>(place % count) == index; }
    // The shard's own part number part of parts: shard index + count * part of count * parts.
    Shard Part(int part, int parts) const { return Shard{index + count * part, count * parts}; }
};

// Reads "K/N" (0 <= K < N); false with a reason.
bool ParseShard(const std::string& text, Shard& shard, std::string& error);

// One diagram: where it was asked for (a list's line, a database's game), the position or
// game, and the file to write.
struct BatchItem {
    int number = 0;          // the list's line number, or the game's number
    std::string position;    // a FEN, or a game's PGN text
    std::string output;
    bool named = false;      // the output was made from a name template
};

struct BatchProblem {
    int number = 0;
    std::string reason;
};

struct BatchPlan {
    std::vector<BatchItem> items;
    std::vector<BatchProblem> problems;  // lines that cannot be drawn, each with its reason
    std::string refusal;                 // why nothing at all may be drawn (two games, one name)
};

// The fields a batch list's name template may use, and those of a game database's.
const std::vector<std::string>& ListNameFields();
const std::vector<std::string>& GameNameFields();

// Reads the list's lines "FEN<TAB>output" of the shard; a line with only a FEN is named
// by names ({n} is its line number). False with a reason when the list cannot be read.
bool PlanBatchList(const std::string& path, const NameTemplate* names, const Shard& shard, BatchPlan& plan,
                   std::string& error);

// One item for each game of a PGN database in the shard, named by names from the game's
// number and tags. False with a reason when the database cannot be read or holds no game;
// the plan is refused when two games (of the whole database) would get the same name.
bool PlanDatabase(const std::string& path, const NameTemplate& names, const Shard& shard, BatchPlan& plan,
                  std::string& error);

}  // namespace merrowin
