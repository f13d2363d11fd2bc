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
    QAction* item(const std::string& name) const;  // throws for an unknown name
    std::string answer_from_hook() const;

    QPointer<QMenu> m_menu;
    std::vector<std::pair<std::string, QAction*>> m_items;
};

}  // namespace velmora
