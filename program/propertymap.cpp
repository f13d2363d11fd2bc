/*
 * Reads return the caller's default for a missing key; writes store the value as given and ignore
 * the default argument.
 */
#include "program/propertymap.h"

namespace merrowin {

velmora::Variant PropertyMap::ReadProperty(const std::string& key, const velmora::Variant& defaultValue)
{
    const auto it = m_values.find(key);
    return it == m_values.end() ? defaultValue : it->second;
}

void PropertyMap::WriteProperty(const std::string& key, const velmora::Variant& value, const velmora::Variant&)
{
    m_values[key] = value;
}

}  // namespace merrowin
