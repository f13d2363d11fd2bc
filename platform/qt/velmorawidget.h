#pragma once
// The control's widget: the QWidget a host embeds. It holds the control's panel and the
// control itself, and passes the widget's show and resize events on to it.
#include <QWidget>
#include <memory>
#include <string>

#include "control/shell/dispatch.h"

namespace velmora {

class QtPanel;
namespace shell {
class velmora;
}

class VelmoraWidget : public QWidget {
public:
    explicit VelmoraWidget(QWidget* parent);
    // Ends the control before its panel and the pieces on it.
    ~VelmoraWidget() override;

    shell::velmora& control() const { return *m_control; }
    // Loads a PGN file and keeps what the load read for load_report.
    std::int32_t load_pgn(const std::string& path);
    velmora_load_report_t load_report() const { return {m_loadedPlies, m_loadErrors.c_str()}; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<QtPanel> m_panel;
    std::unique_ptr<shell::velmora> m_control;
    std::int32_t m_loadedPlies = 0;
    std::string m_loadErrors;
};

}  // namespace velmora
