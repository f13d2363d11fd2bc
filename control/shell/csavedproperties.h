#pragma once
// The control's saved properties: the sixteen keys of the host's property store with
// their reading and writing defaults, and the initial values of a new control. Each value
// read or set goes through the property's own write, so applying them lays the control
// out and reports the changes as any write does.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "control/shell/dispatch.h"

namespace velmora {

namespace shell {
class velmora;
}

struct SavedProperty {
    std::string key;
    Variant readDefault;   // monostate: none (a missing number reads 0, a text "")
    Variant writeDefault;  // monostate: none, the key is always written
    std::function<Variant(const shell::velmora&)> value;       // what is written
    std::function<void(shell::velmora&, const Variant&)> apply;  // what a read value does
};

class csavedproperties {
public:
    // The keys in the order they are read.
    static const std::vector<SavedProperty>& ReadingOrder();
    // The same keys in the order they are written: BoardSquareSize before GameMode.
    static std::vector<const SavedProperty*> WritingOrder();
    // The initial values of a control newly placed on a host, in the order applied.
    static std::vector<std::pair<std::string, Variant>> InitialValues();

    static void Init(shell::velmora& control);
    static void Read(shell::velmora& control, IPropertyStore& store);
    static void Write(const shell::velmora& control, IPropertyStore& store);
};

}  // namespace velmora
