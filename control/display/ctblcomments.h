#pragma once
// The comment box: keeps the comment it was last given, shows it trimmed of outer
// blanks, and notes whether the user has edited the box since.
#include <memory>
#include <string>

namespace velmora {

class ctbl;
class ITextBox;

class ctblcomments {
public:
    ctblcomments();

    void Setup(ctbl* table);
    ctbl* Table() const { return m_table; }

    // Takes the comment box, empties it and forgets the stored comment. From then on
    // every edit of the box's text sets CommentChanged.
    void kCommentText(ITextBox* box);
    ITextBox* kComment() const { return m_box; }

    // Read: the box's text trimmed of outer blanks. Write: stores the text as given,
    // shows it trimmed and clears CommentChanged. A run_time_error without a box.
    std::string Comment() const;
    void Comment(const std::string& text);

    bool CommentChanged() const { return *m_changed; }
    void CommentChanged(bool changed);

    // Puts the stored comment, untrimmed, back into the box.
    void UndoComment();

    void SetTrace();
    std::string Module() const { return "ctblcomments"; }

private:
    ITextBox& box() const;
    void set_box_text(const std::string& text);

    ctbl* m_table = nullptr;
    ITextBox* m_box = nullptr;
    std::string m_stored;
    // Shared with the box's change handler, which may outlive this component.
    std::shared_ptr<bool> m_changed = std::make_shared<bool>(false);
    bool m_trace = false;
};

}  // namespace velmora
