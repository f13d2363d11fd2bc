/*
 * Wraps a QMenu as a popup menu whose items are found by name: AddItem pairs each name with the
 * QAction it adds, and the caption and visibility methods reach that action through item. Show has
 * three paths. In an unattended prompt scope it reports the visible captions and returns no item.
 * With the prompt hook armed it answers from the hook. Otherwise it runs the menu at the pointer
 * and maps the chosen action back to its name.
 */
#include "platform/qt/qtpopupmenu.h"

#include <QAction>
#include <QCursor>
#include <stdexcept>

#include "control/core/promptscope.h"
#include "platform/qt/prompthook.h"

namespace velmora {

QtPopupMenu::QtPopupMenu(QWidget& parent) : m_menu(new QMenu(&parent)) {}

QtPopupMenu::~QtPopupMenu()
{
    if (m_menu)
        m_menu->deleteLater();
}

QMenu& QtPopupMenu::menu() const
{
    if (!m_menu)
        throw std::runtime_error("the menu's panel is gone");
    return *m_menu;
}

void QtPopupMenu::AddItem(const std::string& name, const std::string& caption)
{
    m_items.emplace_back(name, menu().addAction(QString::fromStdString(caption)));
}

QAction* QtPopupMenu::item(const std::string& name) const
{
    // With duplicate names, the first pair holding the name is used.
    for (const auto& [item_name, action] : m_items) {
        if (item_name != name)
            continue;
        if (!action)  // gone with the menu
            throw std::runtime_error("the menu's panel is gone");
        return action;
    }
    throw std::out_of_range("no menu item " + name);
}

void QtPopupMenu::ItemCaption(const std::string& name, const std::string& caption)
{
    item(name)->setText(QString::fromStdString(caption));
}

void QtPopupMenu::ItemVisible(const std::string& name, bool visible) { item(name)->setVisible(visible); }

bool QtPopupMenu::ItemVisible(const std::string& name) const { return item(name)->isVisible(); }

std::string QtPopupMenu::Show()
{
    if (IPromptOwner* owner = PromptScope::Unattended()) {
        menu();  // a menu that is gone has nothing to show
        owner->PromptAnswered(visible_captions(" / "), "dismissed");
        return {};
    }
    if (PromptHook::Armed())
        return answer_from_hook();
    // exec blocks until the menu closes and gives null when it is dismissed; null matches no item,
    // so an empty name comes back.
    const QAction* chosen = menu().exec(QCursor::pos());
    for (const auto& [name, action] : m_items)
        if (action == chosen)
            return name;
    return {};
}

// Only a visible item can be chosen, as with the mouse.
std::string QtPopupMenu::answer_from_hook() const
{
    menu();  // a menu that is gone has nothing to show
    PromptRecord record{PromptKind::Menu, visible_captions("\n"), {}};
    if (const auto answer = PromptHook::Take(PromptKind::Menu)) {
        // An answer naming a hidden or unknown item leaves the answer empty, as a dismissal; with
        // duplicate names the last visible match wins.
        for (const auto& [name, action] : m_items)
            if (name == answer->item && action->isVisible())
                record.answer = name;
    }
    PromptHook::Record(record);
    return record.answer;
}

std::string QtPopupMenu::visible_captions(const char* separator) const
{
    std::string captions;
    for (const auto& [name, action] : m_items) {
        if (!action->isVisible())
            continue;
        if (!captions.empty())
            captions += separator;
        captions += action->text().toStdString();
    }
    return captions;
}

}  // namespace velmora
