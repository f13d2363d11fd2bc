/*
 * Implements the embeddable widget and the C functions a host uses to create it, reach its
 * control, load a PGN file and read the load's report. The widget wraps itself as the control's
 * panel before building the control on it, and forwards show and resize events. The exported
 * functions turn exceptions and widgets of another class into null or 1.
 */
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

std::int32_t VelmoraWidget::load_pgn(const std::string& path)
{
    const std::int32_t result = m_control->LoadPGNFile(path);
    // The report keeps the main line's ply count and the errors joined by newlines, e.g. "e1\ne2".
    m_loadedPlies = m_control->MainLinePlies();
    m_loadErrors.clear();
    for (const std::string& error : m_control->LoadErrors())
        m_loadErrors += (m_loadErrors.empty() ? "" : "\n") + error;
    return result;
}

void VelmoraWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events, those coming from the window system, do not reach the control.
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
        auto* widget = dynamic_cast<velmora::VelmoraWidget*>(control);
        return widget && path ? widget->load_pgn(path) : 1;
    } catch (...) {
        return 1;
    }
}

extern "C" VELMORA_EXPORT velmora_load_report_t velmora_load_report(QWidget* control)
{
    const auto* widget = dynamic_cast<velmora::VelmoraWidget*>(control);
    // The text points into the widget's own string, valid until its next load or its deletion.
    return widget ? widget->load_report() : velmora_load_report_t{0, ""};
}
