#pragma once
// The arrows over a panel: a transparent child widget that covers the panel, stays above
// its other children and lets every mouse event through to them. It paints each arrow as
// a translucent shaft with a head, in the panel's own drawing, so pictures, scaled
// drawings, SVG and PDF show it as the screen does.
#include <QWidget>
#include <vector>

#include "control/core/ipanel.h"

namespace velmora {

class ArrowLayer : public QWidget {
public:
    explicit ArrowLayer(QWidget* panel);
    // Shows these arrows (twips from the panel's corner), none for the empty list.
    void Show(const std::vector<PanelArrow>& arrows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void cover_panel();

    std::vector<PanelArrow> m_arrows;
};

}  // namespace velmora
