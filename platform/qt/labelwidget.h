#pragma once
// The widget of a label: it paints everything itself (background, single border,
// caption) from the look its label keeps, so what a label shows is fully ours.
#include <QString>
#include <QWidget>
#include <cstdint>

namespace velmora {

// What a label shows.
struct LabelLook {
    QString caption;
    QString font_name;
    double font_size = 8.25;
    bool font_bold = false;
    bool border = false;
    bool centered = false;
    bool transparent = false;
    std::int32_t back_color = static_cast<std::int32_t>(0x8000000Fu);  // button face
    std::int32_t fore_color = static_cast<std::int32_t>(0x80000012u);  // button text
};

class LabelWidget : public QWidget {
public:
    LabelWidget(QWidget* parent, const LabelLook* look);
    // The label is going away: paint nothing from now on.
    void forget_look() { m_look = nullptr; }

    // The pixels of the single border around the caption.
    static constexpr int kBorderPixels = 1;

protected:
    void paintEvent(QPaintEvent* event) override;
    // A label takes its mouse clicks, so they do not reach the panel under it as well.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const LabelLook* m_look;
};

}  // namespace velmora
