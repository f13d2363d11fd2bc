/*
 * Makes undo steps by comparing snapshots of FEN and orientation: Changed compares the board with
 * m_last and pushes a step holding both. Record and Apply set flags so that change reports
 * arriving during them are ignored. Apply then takes a fresh m_last, so the state it wrote is not
 * recorded again.
 */
#include "program/setupundo.h"

#include <QUndoCommand>
#include <algorithm>

namespace merrowin {

namespace member = velmora::member;

namespace {

// One set-up change. The change has happened when the step is pushed, so its first redo
// does nothing.
class SetupStep : public QUndoCommand {
public:
    SetupStep(SetupUndo& owner, SetupUndo::Snapshot before, SetupUndo::Snapshot after, const QString& text)
        : QUndoCommand(text), m_owner(owner), m_before(std::move(before)), m_after(std::move(after))
    {
    }
    void undo() override { m_owner.Apply(m_before); }
    void redo() override
    {
        // QUndoStack calls redo when a step is pushed; skipping that first call avoids rewriting a
        // state the board already has.
        if (m_done)
            m_owner.Apply(m_after);
        m_done = true;
    }

private:
    SetupUndo& m_owner;
    SetupUndo::Snapshot m_before;
    SetupUndo::Snapshot m_after;
    bool m_done = false;
};

// The number of men in a FEN's placement.
long men_in(const std::string& fen)
{
    const std::string placement = fen.substr(0, fen.find(' '));
    // Counts the letters in the placement field, before the first space; digits and slashes are
    // not men.
    return std::ranges::count_if(placement, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

}  // namespace

SetupUndo::SetupUndo(BoardControl& board) : m_board(board)
{
    m_last = snapshot();
}

SetupUndo::Snapshot SetupUndo::snapshot()
{
    return {m_board.Text(member::FEN), m_board.Int(member::BoardOrientation)};
}

void SetupUndo::Record(const QString& name, const std::function<void()>& change)
{
    m_recording = true;
    change();
    m_recording = false;
    m_name = name;
    Changed();
}

void SetupUndo::Changed()
{
    // Reports arriving while a snapshot is written back or a recorded change runs are ignored;
    // Record calls Changed itself once the change is done.
    if (m_applying || m_recording)
        return;
    const Snapshot now = snapshot();
    // Outside set-up mode (GameMode nonzero), or when nothing changed, only the baseline moves and
    // any pending name is dropped, so play moves never become steps.
    if (m_board.Int(member::GameMode) != 0 || now == m_last) {
        m_last = now;
        m_name.clear();
        return;
    }
    const QString text = m_name.isEmpty() ? name_of(m_last, now) : m_name;
    m_name.clear();
    // m_last takes the new state before the push, so the next comparison starts from it.
    const Snapshot before = std::exchange(m_last, now);
    m_stack.push(new SetupStep(*this, before, now, text));
}

void SetupUndo::Reset()
{
    m_stack.clear();
    m_last = snapshot();
    m_name.clear();
}

void SetupUndo::Apply(const Snapshot& snapshot)
{
    m_applying = true;
    // Each member is set only when it differs, so the control is not asked to change what is
    // already so.
    if (m_board.Int(member::BoardOrientation) != snapshot.orientation)
        m_board.Set(member::BoardOrientation, snapshot.orientation);
    if (m_board.Text(member::FEN) != snapshot.fen)
        m_board.Set(member::FEN, snapshot.fen);
    m_applying = false;
    m_last = this->snapshot();
}

QString SetupUndo::name_of(const Snapshot& before, const Snapshot& after) const
{
    // A change of orientation alone is a Flip. Otherwise the count of men decides: more is Place,
    // fewer is Remove, and equal is Move, which also covers a change only to the side to move or
    // castling.
    if (before.orientation != after.orientation && before.fen == after.fen)
        return "Flip";
    const long was = men_in(before.fen), is = men_in(after.fen);
    return is > was ? "Place Man" : is < was ? "Remove Man" : "Move Man";
}

}  // namespace merrowin
