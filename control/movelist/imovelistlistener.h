#pragma once
// What a move list tells whoever shows it: which rows of its cells changed, the selection,
// the comment to show; and what it asks back: the comment the user edited. A move list
// without a listener works the same and shows nothing.
#include <optional>
#include <string>

namespace velmora {

class cmovelist;

// How a selection is to be shown: only as the current cell again (after a click on a cell
// that cannot be selected), with its row brought into view, or from the top of the table
// (the header cell, where the user goes home).
enum class Reveal { None, Row, FromTop };

class IMoveListListener {
public:
    virtual ~IMoveListListener() = default;
    // The rows from `firstRow` on were made again; those for which the list's RowChanged
    // holds show something else now, and the number of rows may have changed.
    virtual void RowsChanged(const cmovelist& list, int firstRow) = 0;
    // Every row is to be shown again.
    virtual void AllRowsChanged(const cmovelist& list) = 0;
    // The selection is the list's selected cell, to be shown as `reveal` says.
    virtual void SelectionChanged(const cmovelist& list, Reveal reveal) = 0;
    // The comment of the selected cell, to show as it is.
    virtual void CommentChanged(const std::string& comment) = 0;
    // Gets the text the user gave the shown comment since it was shown, trimmed of outer
    // blanks, once: a second call answers nothing until the user edits it again.
    virtual std::optional<std::string> TakeEditedComment() = 0;
};

}  // namespace velmora
