/*
 * Keeps one line's plies in order, each with the variation slots that branch from it, and answers
 * which record a ply or variation shows. A slot shows its placeholder until its line's own tree
 * has a first record, so shown_record and is_empty read through into another line's tree. Places
 * are checked with at(), so a bad ply or variation index throws std::out_of_range. cut detaches
 * slots and returns their lines, while remove_variation leaves its line to the caller. forget_line
 * clears every back-link to a line before that line goes away.
 */
#include "control/movelist/cmovetree.h"

#include "control/core/procedure.h"
#include "control/movelist/cmovedetail.h"
#include "control/movelist/cmovelist.h"
#include "control/movelist/imoveline.h"

namespace velmora {

namespace {

// An empty pointer with static storage, so first_record can return a reference even when the tree
// is empty.
const std::shared_ptr<cmovedetail> kNoRecord;

}  // namespace

void cmovetree::append(std::shared_ptr<cmovedetail> record)
{
    m_plies.push_back(Ply{std::move(record), {}});
}

VariationSlot& cmovetree::insert_variation(int ply, int at, std::shared_ptr<cmovedetail> placeholder)
{
    std::vector<VariationSlot>& slots = m_plies.at(static_cast<std::size_t>(ply)).variations;
    // `at` may equal the number of variations, which appends at the end; a bad ply throws from
    // at(). The returned reference lasts only until this ply's variations change again.
    if (at < 0 || at > static_cast<int>(slots.size()))
        throw run_time_error("no such variation place");
    return *slots.insert(slots.begin() + at, VariationSlot{std::move(placeholder), nullptr});
}

VariationSlot& cmovetree::slot(const TreePlace& place)
{
    // Needs a variation place: variation -1 cast to size_t is out of range, so at() throws for a
    // ply's own move.
    return m_plies.at(static_cast<std::size_t>(place.ply))
        .variations.at(static_cast<std::size_t>(place.variation));
}

const VariationSlot& cmovetree::slot(const TreePlace& place) const
{
    return m_plies.at(static_cast<std::size_t>(place.ply))
        .variations.at(static_cast<std::size_t>(place.variation));
}

void cmovetree::remove_variation(const TreePlace& place)
{
    // Throws for a bad place before anything is erased, so the unchecked indexing below stays in
    // range.
    slot(place);  // checks the place
    std::vector<VariationSlot>& slots = m_plies[static_cast<std::size_t>(place.ply)].variations;
    slots.erase(slots.begin() + place.variation);
}

std::vector<IMoveLine*> cmovetree::cut(const TreePlace& from)
{
    std::vector<IMoveLine*> lines;
    const auto collect = [&](const std::vector<VariationSlot>& slots, std::size_t first) {
        for (std::size_t i = first; i < slots.size(); ++i)
            if (slots[i].line)
                lines.push_back(slots[i].line);
    };
    // A ply outside the tree cuts nothing and returns no lines.
    if (from.ply < 0 || from.ply >= Plies())
        return lines;
    std::size_t keep = static_cast<std::size_t>(from.ply);
    // From a variation, the ply itself stays with its earlier variations. For example, cutting
    // from {2, 1} in plies 0..4 keeps ply 2 and its variation 0, and drops ply 2's later
    // variations and plies 3 and 4.
    if (from.is_variation()) {
        std::vector<VariationSlot>& slots = m_plies[keep].variations;
        // A variation index past the end is clamped, so nothing of that ply is cut.
        const std::size_t first = std::min(static_cast<std::size_t>(from.variation), slots.size());
        collect(slots, first);
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(first), slots.end());
        ++keep;
    }
    // Lines are collected before resize destroys the slots that hold them.
    for (std::size_t i = keep; i < m_plies.size(); ++i)
        collect(m_plies[i].variations, 0);
    m_plies.resize(keep);
    return lines;
}

void cmovetree::forget_line(const IMoveLine* line)
{
    for (Ply& ply : m_plies) {
        if (ply.record && ply.record->VaryLine() == line)
            ply.record->VaryLine(nullptr);
        for (VariationSlot& slot : ply.variations) {
            if (slot.line != line)
                continue;
            // The line's first record may be held elsewhere still; it must not lead back.
            if (const auto& first = shown_record(slot); first && first->VaryLine() == line)
                first->VaryLine(nullptr);
            // Cleared only after the first record was found, since shown_record reads through
            // slot.line and would otherwise give the placeholder.
            slot.line = nullptr;
            // The placeholder must stop leading to the line as well.
            slot.placeholder->VaryLine(nullptr);
        }
    }
}

const std::shared_ptr<cmovedetail>& cmovetree::shown_record(const VariationSlot& slot)
{
    // The reference points into the line's own tree or into the slot, so it stays valid only while
    // neither changes.
    if (slot.line) {
        const std::shared_ptr<cmovedetail>& first = slot.line->MoveList().Tree().first_record();
        if (first)
            return first;
    }
    return slot.placeholder;
}

const std::shared_ptr<cmovedetail>& cmovetree::shown_record(const TreePlace& place) const
{
    return place.is_variation() ? shown_record(slot(place))
                                : m_plies.at(static_cast<std::size_t>(place.ply)).record;
}

// Compares pointers: true exactly when the line is missing or its tree has no first record.
bool cmovetree::is_empty(const VariationSlot& slot) { return shown_record(slot) == slot.placeholder; }

const std::shared_ptr<cmovedetail>& cmovetree::first_record() const
{
    return m_plies.empty() ? kNoRecord : m_plies.front().record;
}

}  // namespace velmora
