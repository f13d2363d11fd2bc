#pragma once
#include <string>

namespace velmora {

// A popup menu of named items, shown at the mouse.
class IPopupMenu {
public:
    virtual ~IPopupMenu() = default;
    virtual void AddItem(const std::string& name, const std::string& caption) = 0;
    virtual void ItemCaption(const std::string& name, const std::string& caption) = 0;
    virtual void ItemVisible(const std::string& name, bool visible) = 0;
    virtual bool ItemVisible(const std::string& name) const = 0;
    // Shows the menu at the mouse and waits; the chosen item's name, or "" when dismissed.
    virtual std::string Show() = 0;
};

}  // namespace velmora
