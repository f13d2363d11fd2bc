#pragma once
// A line of play as a move list and its records see it: the line that owns the list, the
// line a variation branches from, the line a variation leads to. The game's lines are it;
// the move list asks them for what lies beyond a single list (numbering, starting rights,
// making, showing and removing variation lines).
#include <cstdint>
#include <memory>
#include <string>

#include "control/chess/types.h"

namespace velmora {

class cboard;
class cmovedetail;
class cmovelist;

class IMoveLine {
public:
    virtual ~IMoveLine() = default;

    // Position in the game's list of lines, 1-based; 1 is the main line.
    virtual std::int32_t AAIndex() const = 0;
    // The line this one branches from; nullptr for the main line.
    virtual IMoveLine* BackLine() const = 0;
    virtual cboard& Board() const = 0;
    virtual cmovelist& MoveList() const = 0;
    // The comment of the line itself (shown on its header cell).
    virtual const std::string& Comment() const = 0;
    virtual void Comment(const std::string& comment) = 0;
    // The number the next recorded move receives.
    virtual void MoveNumber(std::int32_t number) = 0;
    // The castling rights and e.p. square of a position no record holds, where the line's
    // next move starts: its start before its first move.
    virtual void StartRights(CastlingRights castling, Square ep) = 0;
    // Numbers a record and appends it to the move list; true when the list took it.
    virtual bool AddRecord(std::shared_ptr<cmovedetail> record) = 0;

    // Makes an empty line that branches from this one, for a variation; it becomes the
    // game's current line without being shown. nullptr when none can be made.
    virtual IMoveLine* BranchLine(const std::string& key) = 0;
    // Makes another line of the game the current one and shows it.
    virtual void ShowLine(const IMoveLine& line) = 0;
    // Removes another line of the game, with every line that branches from it.
    virtual void RemoveLine(const IMoveLine& line) = 0;
};

}  // namespace velmora
