// The grid rows a line's moves take, made from the move tree alone, without any widget.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "control/core/bstatic.h"
#include "control/movelist/cmovedetail.h"
#include "control/movelist/rowlayout.h"

namespace velmora {
namespace {

using Rows = std::vector<std::string>;

// A tree written as plies "1.e4 1...e5 2.Nf3", each followed by "+" for every empty
// variation that branches from it ("1.e4++" has two).
cmovetree tree_of(const std::string& plies)
{
    cmovetree tree;
    std::istringstream in(plies);
    for (std::string ply; in >> ply;) {
        const bool black = ply.find("...") != std::string::npos;
        const std::size_t dot = ply.find('.');
        std::string move = ply.substr(ply.find_last_of('.') + 1);
        int variations = 0;
        while (!move.empty() && move.back() == '+') {
            move.pop_back();
            ++variations;
        }
        auto record = std::make_shared<cmovedetail>();
        record->MoveNumber(std::stoi(ply.substr(0, dot)));
        record->MoveColor(black ? kBlack : kWhite);
        record->PGNMove(move);
        tree.append(record);
        for (int v = 0; v < variations; ++v)
            tree.insert_variation(tree.Plies() - 1, v, std::make_shared<cmovedetail>());
    }
    return tree;
}

Rows texts(const cmovetree& tree, const RowLayout& layout)
{
    Rows rows;
    for (int row = 0; row < layout.Rows(); ++row) {
        std::string text;
        for (int col = 0; col < 3; ++col)
            text += (col ? "|" : "") + cell_text(tree, *layout.cell(row, col), col, "[Home]");
        rows.push_back(text);
    }
    return rows;
}

TEST(RowLayoutTest, RowsOfMovesAndVariations)
{
    const struct {
        const char* plies;
        Rows rows;
    } cases[] = {
        {"", {"[Home]|White|Black"}},
        {"1.e4 1...e5 2.Nf3", {"[Home]|White|Black", "1.|e4|e5", "2.|Nf3|"}},
        {"1...e5 2.Nf3", {"[Home]|White|Black", "1.|...|e5", "2.|Nf3|"}},
        // A variation of a white move with a reply: the reply takes a row of its own.
        {"1.e4+ 1...e5 2.Nf3",
         {"[Home]|White|Black", "1.|e4|...", "--->1.|???|...", "1.|...|e5", "2.|Nf3|"}},
        // Of the line's last move, white's: one row.
        {"1.e4 1...e5 2.Nf3+", {"[Home]|White|Black", "1.|e4|e5", "2.|Nf3|...", "--->2.|???|..."}},
        {"1.e4 1...e5+ 2.Nf3", {"[Home]|White|Black", "1.|e4|e5", "--->1.|...|???", "2.|Nf3|"}},
        {"1.e4++ 1...e5",
         {"[Home]|White|Black", "1.|e4|...", "--->1.|???|...", "--->1.|???|...", "1.|...|e5"}},
        {"1...e5+ 2.Nf3", {"[Home]|White|Black", "1.|...|e5", "--->1.|...|???", "2.|Nf3|"}},
    };
    for (const auto& c : cases) {
        const cmovetree tree = tree_of(c.plies);
        const RowLayout layout = layout_rows(tree);
        EXPECT_EQ(texts(tree, layout), c.rows) << c.plies;
        ASSERT_EQ(layout.plyRows.size(), static_cast<std::size_t>(tree.Plies()));
        for (int ply = 0; ply < tree.Plies(); ++ply) {
            int row = 0;
            int col = 0;
            layout.place_cell(tree, TreePlace{ply, -1}, row, col);
            EXPECT_EQ(layout.cell(row, col)->place, (TreePlace{ply, -1})) << c.plies << " ply " << ply;
        }
    }
}

// Laying out only what an appended ply changes gives the rows of a whole layout.
TEST(RowLayoutTest, ExtendingAfterEachPlyMatchesTheWholeLayout)
{
    const std::string plies = "1.e4+ 1...e5 2.Nf3 2...Nc6+ 3.Bb5++ 3...a6 4.Ba4 4...Nf6 5.O-O+";
    const cmovetree whole = tree_of(plies);
    cmovetree growing;
    RowLayout layout = layout_rows(growing);
    for (const Ply& ply : whole.plies()) {
        growing.append(ply.record);
        extend_layout(growing, layout);
        for (std::size_t v = 0; v < ply.variations.size(); ++v)
            growing.insert_variation(growing.Plies() - 1, static_cast<int>(v), ply.variations[v].placeholder);
        if (!ply.variations.empty())
            layout = layout_rows(growing);
        EXPECT_EQ(layout.rows, layout_rows(growing).rows) << "after " << growing.Plies() << " plies";
        EXPECT_EQ(layout.plyRows, layout_rows(growing).plyRows);
    }
}

// A variation inserted at any ply, below a white or a black move, the first or a later
// one, beside rows that join or not: the rows laid out from that ply on are the rows of
// the whole tree laid out again.
TEST(RowLayoutTest, RelayoutFromAPlyGivesTheWholeLayout)
{
    for (const char* plies : {"1.e4 1...e5 2.Nf3 2...Nc6 3.Bb5", "1.e4+ 1...e5 2.Nf3+ 2...Nc6+ 3.Bb5",
                              "1...e5 2.Nf3 2...Nc6+ 3.Bb5 3...a6"}) {
        const cmovetree start = tree_of(plies);
        for (int ply = 0; ply < start.Plies(); ++ply) {
            SCOPED_TRACE(std::string(plies) + " at ply " + std::to_string(ply));
            cmovetree tree = tree_of(plies);
            RowLayout layout = layout_rows(tree);
            tree.insert_variation(ply, static_cast<int>(tree.ply(ply).variations.size()),
                                  std::make_shared<cmovedetail>());
            const int firstRow = relayout_from(tree, layout, ply);
            const RowLayout whole = layout_rows(tree);
            EXPECT_EQ(layout.rows, whole.rows);
            EXPECT_EQ(layout.plyRows, whole.plyRows);
            EXPECT_LE(firstRow, whole.plyRows[static_cast<std::size_t>(ply)]);
        }
    }
}

// Cutting from a variation keeps the move it stands beside and the variations above it.
TEST(RowLayoutTest, CutFromAVariationKeepsItsMove)
{
    cmovetree tree = tree_of("1.e4++ 1...e5 2.Nf3");
    tree.cut(TreePlace{0, 1});
    EXPECT_EQ(texts(tree, layout_rows(tree)), (Rows{"[Home]|White|Black", "1.|e4|...", "--->1.|???|..."}));
    tree.cut(TreePlace{0, 0});
    EXPECT_EQ(texts(tree, layout_rows(tree)), (Rows{"[Home]|White|Black", "1.|e4|"}));
}

}  // namespace
}  // namespace velmora
