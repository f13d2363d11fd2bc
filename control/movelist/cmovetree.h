#pragma once
// What has been played in one game line: its plies in order, each with the variations
// that branch from it. A variation is empty until a move is entered in it; it then has a
// game line of its own, whose moves are that line's tree. The lines and records form the
// game's tree; the grid's rows and cells are made from it (rowlayout.h), never kept
// beside it.
#include <cstddef>
#include <memory>
#include <vector>

namespace velmora {

class IMoveLine;
class cmovedetail;

// One variation of a ply. Its placeholder stands for it while it has no move: the
// position before the replaced move, the comment typed on the empty cell, and once a
// line exists, that line (also after the line's moves were cut away).
struct VariationSlot {
    std::shared_ptr<cmovedetail> placeholder;
    IMoveLine* line = nullptr;
};

struct Ply {
    std::shared_ptr<cmovedetail> record;
    std::vector<VariationSlot> variations;
};

// A ply, or one of its variations (variation -1 is the ply's own move).
struct TreePlace {
    int ply = -1;
    int variation = -1;
    bool is_variation() const { return variation >= 0; }
    bool operator==(const TreePlace&) const = default;
};

class cmovetree {
public:
    int Plies() const { return static_cast<int>(m_plies.size()); }
    const Ply& ply(int index) const { return m_plies.at(static_cast<std::size_t>(index)); }
    const std::vector<Ply>& plies() const { return m_plies; }
    bool empty() const { return m_plies.empty(); }

    void clear() { m_plies.clear(); }
    void append(std::shared_ptr<cmovedetail> record);
    // Puts an empty variation at `at` among the ply's variations.
    VariationSlot& insert_variation(int ply, int at, std::shared_ptr<cmovedetail> placeholder);
    VariationSlot& slot(const TreePlace& place);
    const VariationSlot& slot(const TreePlace& place) const;
    // Takes one variation out; its line is the caller's to remove.
    void remove_variation(const TreePlace& place);
    // Cuts from a place to the end: from a ply its move and every later ply, from a
    // variation that variation, the later ones of its ply and every later ply. The lines
    // of the variations cut are returned for the caller to remove.
    std::vector<IMoveLine*> cut(const TreePlace& from);
    // Drops every reference to a line that is being removed.
    void forget_line(const IMoveLine* line);

    // The record a place shows: a ply's own, or for a variation the first record of its
    // line, or its placeholder while the line has no move.
    static const std::shared_ptr<cmovedetail>& shown_record(const VariationSlot& slot);
    const std::shared_ptr<cmovedetail>& shown_record(const TreePlace& place) const;
    // A variation without a move: no line yet, or a line whose moves were all cut.
    static bool is_empty(const VariationSlot& slot);
    // The first record of the tree, or nullptr.
    const std::shared_ptr<cmovedetail>& first_record() const;

private:
    std::vector<Ply> m_plies;
};

}  // namespace velmora
