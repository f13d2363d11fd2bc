#pragma once
// A property store over a plain key/value map, for C++ hosts and tests: what a host
// keeps with its window's layout. It remembers the order in which keys were written.
#include <map>
#include <string>
#include <vector>

#include "control/shell/dispatch.h"

namespace velmora {

class cpropertymap : public IPropertyStore {
public:
    cpropertymap() = default;
    explicit cpropertymap(std::map<std::string, Variant> values) : m_values(std::move(values)) {}

    Variant ReadProperty(const std::string& key, const Variant& defaultValue) override;
    // Stores the value; one equal to its default is left out, and a value stored before
    // under that key goes, so that reading gives the default.
    void WriteProperty(const std::string& key, const Variant& value,
                       const Variant& defaultValue) override;

    const std::map<std::string, Variant>& Values() const { return m_values; }
    bool Has(const std::string& key) const { return m_values.contains(key); }
    // The keys written since the store was made or last cleared, in order.
    const std::vector<std::string>& Written() const { return m_written; }
    void Clear();

private:
    std::map<std::string, Variant> m_values;
    std::vector<std::string> m_written;
};

}  // namespace velmora
