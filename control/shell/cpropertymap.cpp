/*
 * Reading falls back to the caller's default. Writing a default erases the key without recording
 * it, and any other write is appended to the written list, repeats included.
 */
#include "control/shell/cpropertymap.h"

namespace velmora {

Variant cpropertymap::ReadProperty(const std::string& key, const Variant& defaultValue)
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? defaultValue : found->second;
}

void cpropertymap::WriteProperty(const std::string& key, const Variant& value,
                                 const Variant& defaultValue)
{
    if (value == defaultValue) {
        m_values.erase(key);
        return;
    }
    m_values[key] = value;
    m_written.push_back(key);
}

void cpropertymap::Clear()
{
    m_values.clear();
    m_written.clear();
}

}  // namespace velmora
