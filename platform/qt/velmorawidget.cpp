#include "platform/qt/velmorawidget.h"

#include <QResizeEvent>
#include <QShowEvent>

#include "control/shell/velmora.h"
#include "control/core/itoolkit.h"
#include "platform/qt/qtpanel.h"

namespace velmora {

VelmoraWidget::VelmoraWidget(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    m_panel = QtPanel::wrap(*this);
    m_control = std::make_unique<shell::velmora>(Toolkit(), *m_panel);
}

VelmoraWidget::~VelmoraWidget()
{
    m_control.reset();
    m_panel.reset();
}

void VelmoraWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_control && !event->spontaneous())
        m_control->Show();
}

void VelmoraWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_control)
        m_control->Resize();
}

}  // namespace velmora

#define VELMORA_EXPORT __attribute__((visibility("default")))

extern "C" VELMORA_EXPORT QWidget* velmora_create(QWidget* parent)
{
    try {
        return new velmora::VelmoraWidget(parent);
    } catch (...) {
        return nullptr;
    }
}

extern "C" VELMORA_EXPORT velmora::IControl* velmora_control(QWidget* control)
{
    auto* widget = dynamic_cast<velmora::VelmoraWidget*>(control);
    return widget ? &widget->control() : nullptr;
}

extern "C" VELMORA_EXPORT std::int32_t velmora_load_pgn(QWidget* control, const char* path)
{
    try {
        auto* typed = velmora::velmora_of(control);
        return typed && path ? typed->LoadPGNFile(path) : 1;
    } catch (...) {
        return 1;
    }
}
