#include "control/display/ctblsquare.h"

#include "control/core/cdebug.h"
#include "control/core/ilabel.h"
#include "control/core/procedure.h"

namespace velmora {

ctblsquare::ctblsquare() : m_trace(TracingOn()) {}

void ctblsquare::Setup(ctbl* table)
{
    run_void(m_trace, "ctblsquare", "Setup", [&] { m_table = table; });
}

// A freshly wired label shows nothing until the board writes its man.
void ctblsquare::kBoardSquare(ILabel* label)
{
    run_void(m_trace, "ctblsquare", "Let_kBoardSquare", [&] {
        m_label = label;
        if (m_label)
            m_label->Caption("");
    });
}

}  // namespace velmora
