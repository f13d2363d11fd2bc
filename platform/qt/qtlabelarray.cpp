/*
 * Keeps a label array's elements in a map by index. Element 0 is made and shown with the array and
 * is never unloaded, so the map is never empty and UpperBound can read its last key.
 */
#include "platform/qt/qtlabelarray.h"

#include <stdexcept>

namespace velmora {

QtLabelArray::QtLabelArray(QWidget& parent, std::string name) : m_parent(&parent), m_name(std::move(name))
{
    auto first = std::make_unique<QtLabel>(parent, m_name, 0);
    first->Visible(true);
    m_elements.emplace(0, std::move(first));
}

ILabel& QtLabelArray::Load(int index)
{
    // Loading an index that is already present returns that label, element 0 included, instead of
    // failing.
    if (auto found = m_elements.find(index); found != m_elements.end())
        return *found->second;
    if (index < 0)
        throw std::out_of_range("a negative label index");
    // The parent pointer becomes null once the panel widget has been destroyed.
    if (!m_parent)
        throw std::runtime_error("the labels' panel is gone");
    auto label = std::make_unique<QtLabel>(*m_parent, m_name, index);
    label->copy_settings(*m_elements.at(0));
    label->Visible(false);
    return *m_elements.emplace(index, std::move(label)).first->second;
}

void QtLabelArray::Unload(int index)
{
    if (index != 0)
        m_elements.erase(index);
}

ILabel* QtLabelArray::Element(int index)
{
    const auto found = m_elements.find(index);
    return found == m_elements.end() ? nullptr : found->second.get();
}

int QtLabelArray::UpperBound() const { return m_elements.rbegin()->first; }

}  // namespace velmora
