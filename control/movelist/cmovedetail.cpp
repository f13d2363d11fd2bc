#include "control/movelist/cmovedetail.h"

#include "control/core/cdebug.h"
#include "control/core/procedure.h"

namespace velmora {

cmovedetail::cmovedetail() : m_trace(TracingOn()) {}

void cmovedetail::CopyFrom(const cmovedetail* other)
{
    run_void(m_trace, "cmovedetail", "CopyFrom", [&] {
        if (!other)
            return;
        m_afterImage = other->m_afterImage;
        m_beforeImage = other->m_beforeImage;
        m_colorToMove = other->m_colorToMove;
        m_comment = other->m_comment;
        m_fromSquare = other->m_fromSquare;
        m_moveColor = other->m_moveColor;
        m_pgnMove = other->m_pgnMove;
        m_toSquare = other->m_toSquare;
        m_varyLine = other->m_varyLine;
        m_varyLineKey = other->m_varyLineKey;
    });
}

void cmovedetail::SetTrace() { m_trace = TracingOn(); }

}  // namespace velmora
