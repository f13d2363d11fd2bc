// The comment box: the comment as stored and as shown, and the flag of the user's edits.
#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "control/core/itextbox.h"
#include "platform/qt/qtpiece.h"
#include "tests/display/display_host.h"

namespace velmora {
namespace {

class CommentBox : public ::testing::Test {
protected:
    // Types into the box as the user would, at the end of its text.
    void user_types(const QString& text)
    {
        // The host's text box is expected to be a Qt plain text edit underneath; if the cast
        // fails, ASSERT_NE ends only this helper. Inserting at the cursor imitates typing, so the
        // box reacts as to a user's edit.
        auto* edit = qobject_cast<QPlainTextEdit*>(QtPiece::widget_of(*host.comment));
        ASSERT_NE(edit, nullptr);
        edit->moveCursor(QTextCursor::End);
        edit->insertPlainText(text);
    }

    test::DisplayHost host;
    // Bound when the fixture is built, so host must be declared before it.
    ctblcomments& comments = host.tbl.TblComments();
};

TEST_F(CommentBox, WiringEmptiesTheBoxAndForgetsTheComment)
{
    // The user's edit sets the flag first, so the test can show that wiring clears the text, the
    // flag and the stored comment alike.
    comments.Comment("old");
    user_types("er");
    ASSERT_TRUE(comments.CommentChanged());
    comments.kCommentText(host.comment.get());
    EXPECT_EQ(host.comment->Text(), "");
    EXPECT_FALSE(comments.CommentChanged());
    comments.UndoComment();
    EXPECT_EQ(host.comment->Text(), "");
}

TEST_F(CommentBox, ShowsTheCommentTrimmedAndUndoBringsBackItsBlanks)
{
    // The stored comment keeps its blanks but the box shows it trimmed. Reading it back returns
    // the box text trimmed, so " Really? " typed after it reads as "Good move! Really?".
    comments.Comment("  Good move!  ");
    EXPECT_EQ(host.comment->Text(), "Good move!");
    EXPECT_EQ(comments.Comment(), "Good move!");
    EXPECT_FALSE(comments.CommentChanged());

    user_types(" Really? ");
    EXPECT_EQ(comments.Comment(), "Good move! Really?");
    comments.UndoComment();
    EXPECT_EQ(host.comment->Text(), "  Good move!  ");
}

TEST_F(CommentBox, OnlyTheUsersEditsSetTheChangedFlag)
{
    // Writes through Comment clear the flag and only typing sets it. Undo clears it too, and
    // CommentChanged(true) sets it directly.
    comments.Comment("a");
    EXPECT_FALSE(comments.CommentChanged());
    user_types("b");
    EXPECT_TRUE(comments.CommentChanged());
    comments.Comment("c");
    EXPECT_FALSE(comments.CommentChanged());
    user_types("d");
    comments.UndoComment();  // the box holds the stored comment again
    EXPECT_FALSE(comments.CommentChanged());
    comments.CommentChanged(true);
    EXPECT_TRUE(comments.CommentChanged());
}

TEST(CommentBoxUnwired, WritesAndReadsQuietlyWithoutABox)
{
    ctbl table;
    table.Initialize();
    ctblcomments& comments = table.TblComments();
    // With no box wired, the write is lost, undo restores nothing and reading gives an empty
    // comment.
    comments.Comment(" lost ");
    comments.UndoComment();
    EXPECT_EQ(comments.Comment(), "");
    EXPECT_EQ(comments.kComment(), nullptr);
}

}  // namespace
}  // namespace velmora
