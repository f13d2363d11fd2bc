/*
 * Sets a move-list cell's type, dropping its record when the type is neither move nor variation,
 * and copies all of a cell's fields into another cell.
 */
#include "control/movelist/cmovecell.h"

#include "control/core/cdebug.h"
#include "control/core/procedure.h"
#include "control/movelist/cmovedetail.h"

namespace velmora {

cmovecell::cmovecell() : m_trace(TracingOn()) {}

cmovecell::~cmovecell() = default;

void cmovecell::CellType(std::int32_t type)
{
    m_cellType = type;
    if (type != kCellMove && type != kCellVariation)
        m_moveDetail.reset();
}

void cmovecell::Copy(cmovecell& other) const
{
    run_void(m_trace, "cmovecell", "Copy", [&] {
        other.Bold(m_bold);
        // The type is written before the record, because setting a type other than move or
        // variation would drop a record given first.
        other.CellType(m_cellType);
        other.MoveList(m_moveList);
        other.MoveDetail(m_moveDetail);
        other.Text(m_text);
    });
}

void cmovecell::SetTrace() { m_trace = TracingOn(); }

}  // namespace velmora
