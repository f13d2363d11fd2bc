#pragma once
// The control's widget: the QWidget a host embeds. It holds the control's panel and the
// control itself, and passes the widget's show and resize events on to it.
#include <QWidget>
#include <memory>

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

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<QtPanel> m_panel;
    std::unique_ptr<shell::velmora> m_control;
};

}  // namespace velmora
