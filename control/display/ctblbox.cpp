#include "control/display/ctblbox.h"

#include "control/core/cdebug.h"
#include "control/core/procedure.h"

namespace velmora {

namespace {

int checked_box_index(int i)
{
    if (i < 0 || i >= ctblbox::kSquareCount)
        throw run_time_error("box label index out of range");
    return i;
}

}  // namespace

ctblbox::ctblbox() : m_trace(TracingOn()) {}

void ctblbox::Setup(ctbl* table)
{
    run_void(m_trace, "ctblbox", "Setup", [&] { m_table = table; });
}

void ctblbox::kBox(IPanel* panel)
{
    run_void(m_trace, "ctblbox", "Let_kBox", [&] { m_box = panel; });
}

ILabel* ctblbox::kBoxSquare(int i) const { return m_squares[checked_box_index(i)]; }

void ctblbox::kBoxSquare(int i, ILabel* label)
{
    run_void(m_trace, "ctblbox", "Let_kBoxSquare",
             [&] { m_squares[checked_box_index(i)] = label; }, i);
}

void ctblbox::SetTrace() { m_trace = TracingOn(); }

}  // namespace velmora
