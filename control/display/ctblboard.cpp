#include "control/display/ctblboard.h"

#include "control/core/cdebug.h"
#include "control/core/procedure.h"
#include "control/display/ctblsquare.h"

namespace velmora {

namespace {

int checked_label_index(int k)
{
    if (k < 0 || k >= ctblboard::kLabelCount)
        throw run_time_error("board label index out of range");
    return k;
}

}  // namespace

ctblboard::ctblboard() : m_trace(TracingOn()) {}

ctblboard::~ctblboard() = default;

// Creates the 64 square components and binds each to the table.
void ctblboard::Setup(ctbl* table)
{
    run_void(m_trace, "ctblboard", "Setup", [&] {
        m_table = table;
        for (auto& square : m_squares) {
            square = std::make_unique<ctblsquare>();
            square->Setup(table);
        }
    });
}

void ctblboard::kBoard(IPanel* panel)
{
    run_void(m_trace, "ctblboard", "Let_kBoard", [&] { m_board = panel; });
}

ILabel* ctblboard::kRankLabel(int k) const { return m_rankLabels[checked_label_index(k)]; }

void ctblboard::kRankLabel(int k, ILabel* label)
{
    run_void(m_trace, "ctblboard", "Let_kRankLabel",
             [&] { m_rankLabels[checked_label_index(k)] = label; }, k);
}

ILabel* ctblboard::kFileLabel(int k) const { return m_fileLabels[checked_label_index(k)]; }

void ctblboard::kFileLabel(int k, ILabel* label)
{
    run_void(m_trace, "ctblboard", "Let_kFileLabel",
             [&] { m_fileLabels[checked_label_index(k)] = label; }, k);
}

ctblsquare& ctblboard::TblSquare(int i) const
{
    if (i < 0 || i >= kSquareCount || !m_squares[i])
        throw run_time_error("no board square component at this index");
    return *m_squares[i];
}

std::array<ILabel*, ctblboard::kSquareCount> ctblboard::SquareLabels() const
{
    std::array<ILabel*, kSquareCount> labels{};
    for (int i = 0; i < kSquareCount; ++i)
        labels[i] = m_squares[i] ? m_squares[i]->kBoardSquare() : nullptr;
    return labels;
}

void ctblboard::SetTrace() { m_trace = TracingOn(); }

}  // namespace velmora
