#pragma once
#include <QWidget>

namespace velmora {

// The widget of a panel the toolkit makes: a plain container that keeps its mouse
// clicks, so a click on a panel is not also a click on the panel that holds it.
class PanelWidget : public QWidget {
public:
    explicit PanelWidget(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace velmora
