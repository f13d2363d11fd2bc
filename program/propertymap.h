#pragma once
// A property store over a plain map: how the program hands the control its design settings.
#include <map>
#include <string>

#include "control/shell/dispatch.h"

namespace merrowin {

class PropertyMap : public velmora::IPropertyStore {
public:
    PropertyMap() = default;
    PropertyMap(std::initializer_list<std::pair<const std::string, velmora::Variant>> values) : m_values(values) {}

    velmora::Variant ReadProperty(const std::string& key, const velmora::Variant& defaultValue) override;
    void WriteProperty(const std::string& key, const velmora::Variant& value, const velmora::Variant& defaultValue) override;

    const std::map<std::string, velmora::Variant>& Values() const { return m_values; }

private:
    std::map<std::string, velmora::Variant> m_values;
};

}  // namespace merrowin
