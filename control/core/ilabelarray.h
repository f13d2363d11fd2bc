#pragma once
#include "control/core/ilabel.h"

namespace velmora {

// Labels sharing a name and told apart by index. Element 0 always exists;
// elements loaded later start with element 0's settings, hidden, and with no event
// handlers of their own (a handler usually needs to know its element's index).
class ILabelArray {
public:
    virtual ~ILabelArray() = default;
    virtual std::string Name() const = 0;
    virtual ILabel& Load(int index) = 0;  // creates the element, or returns it if it exists
    virtual void Unload(int index) = 0;   // element 0 stays
    virtual ILabel* Element(int index) = 0;  // nullptr when not loaded
    virtual int UpperBound() const = 0;      // the highest loaded index
};

}  // namespace velmora
