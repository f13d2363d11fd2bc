#pragma once
#include <QMenu>
#include <QPointer>
#include <string>
#include <utility>
#include <vector>

#include "control/core/ipopupmenu.h"

class QAction;

namespace velmora {

// A popup menu of named items, shown at the mouse pointer.
class QtPopupMenu : public IPopupMenu {
public:
    explicit QtPopupMenu(QWidget& parent);
    ~QtPopupMenu() override;

    void AddItem(const std::string& name, const std::string& caption) override;
    void ItemCaption(const std::string& name, const std::string& caption) override;
    void ItemVisible(const std::string& name, bool visible) override;
    bool ItemVisible(const std::string& name) const override;
    std::string Show() override;

private:
    // Both throw once the menu has gone with its panel; item also for an unknown name.
    QAction* item(const std::string& name) const;
    QMenu& menu() const;
    std::string answer_from_hook() const;
    // The captions of the visible items, joined by separator.
    std::string visible_captions(const char* separator) const;

    // The menu belongs to its panel's widget and its actions to the menu: both may go
    // while this object is still held.
    QPointer<QMenu> m_menu;
    std::vector<std::pair<std::string, QPointer<QAction>>> m_items;
};

}  // namespace velmora
