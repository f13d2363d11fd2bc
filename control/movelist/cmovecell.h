#pragma once
// One cell of a move list's grid model: what the grid shows there, what kind of cell it
// is and, for a move or a variation, the move's record.
#include <cstdint>
#include <memory>
#include <string>

namespace velmora {

class cmovedetail;
class cmovelist;

// The kinds of cell.
inline constexpr std::int32_t kCellFresh = 0;      // not written yet
inline constexpr std::int32_t kCellHeader = 1;     // row 0
inline constexpr std::int32_t kCellNumber = 2;     // column 0 of a move row: "12." or "--->12."
inline constexpr std::int32_t kCellMove = 3;       // a move; holds its record
inline constexpr std::int32_t kCellFiller = 4;     // "..." where a side has no move in the row
inline constexpr std::int32_t kCellVariation = 5;  // a variation's first move, "???" while empty

class cmovecell {
public:
    cmovecell();
    ~cmovecell();

    cmovelist* MoveList() const { return m_moveList; }
    void MoveList(cmovelist* list) { m_moveList = list; }
    std::int32_t CellType() const { return m_cellType; }
    // Only move and variation cells hold a record: any other type drops it, so a record
    // is given to a cell after its type.
    void CellType(std::int32_t type);
    const std::string& Text() const { return m_text; }
    void Text(const std::string& text) { m_text = text; }
    bool Bold() const { return m_bold; }
    void Bold(bool bold) { m_bold = bold; }
    const std::shared_ptr<cmovedetail>& MoveDetail() const { return m_moveDetail; }
    void MoveDetail(std::shared_ptr<cmovedetail> record) { m_moveDetail = std::move(record); }

    // Writes this cell's boldness, type, list, record and text into the other cell.
    void Copy(cmovecell& other) const;

    void SetTrace();
    std::string Module() const { return "cmovecell"; }

private:
    cmovelist* m_moveList = nullptr;
    std::int32_t m_cellType = kCellFresh;
    std::string m_text;
    bool m_bold = false;
    std::shared_ptr<cmovedetail> m_moveDetail;
    bool m_trace = false;
};

}  // namespace velmora
