#pragma once
// Undo and redo of the set-up changes made to the board: a man placed, moved or removed,
// the board cleared or set to the starting position, a position pasted or opened, the
// side to move, castling rights or e.p. square changed, the board flipped. Each change is
// a step on Qt's undo stack holding the position (FEN) and orientation before and after
// it; undoing writes the earlier ones back to the control. Changes are recorded in set-up
// mode only: the moves of play mode are the game's own.
#include <QString>
#include <QUndoStack>
#include <functional>
#include <string>

#include "program/boardcontrol.h"

namespace merrowin {

class SetupUndo {
public:
    explicit SetupUndo(BoardControl& board);

    QUndoStack& Stack() { return m_stack; }

    // Names the next change recorded ("Clear"); without a name a change is named after
    // what happened to the men ("Place Man", "Move Man", "Remove Man").
    void Name(const QString& text) { m_name = text; }
    // Makes a change of the program's own, which may take several calls to the control,
    // and records it as one step under name.
    void Record(const QString& name, const std::function<void()>& change);
    // Looks at the board after the control reported a change and records it as a step
    // when the position or the orientation differs from the last one seen.
    void Changed();
    // Forgets every step and takes the board as it is now: a game or play mode begins.
    void Reset();

    // What the stack keeps of a board.
    struct Snapshot {
        std::string fen;
        std::int32_t orientation = 1;
        bool operator==(const Snapshot&) const = default;
    };
    // Writes a snapshot back to the control.
    void Apply(const Snapshot& snapshot);

private:
    Snapshot snapshot();
    QString name_of(const Snapshot& before, const Snapshot& after) const;

    BoardControl& m_board;
    QUndoStack m_stack;
    Snapshot m_last;
    QString m_name;
    bool m_applying = false;
    bool m_recording = false;
};

}  // namespace merrowin
