#pragma once
#include <string>
#include <utility>

#include "control/core/ilabel.h"
#include "platform/qt/labelwidget.h"
#include "platform/qt/qtvisual.h"

namespace velmora {

// A label of a label array, painted by its own LabelWidget.
class QtLabel : public QtVisual<ILabel> {
public:
    QtLabel(QWidget& parent, std::string name, int index);
    ~QtLabel() override;

    void Caption(const std::string& text) override;
    std::string Caption() const override;
    void FontName(const std::string& name) override;
    std::string FontName() const override;
    void FontSize(double points) override;
    double FontSize() const override { return m_look.font_size; }
    void FontBold(bool bold) override;
    bool FontBold() const override { return m_look.font_bold; }
    void AutoSize(bool on) override;
    bool AutoSize() const override { return m_auto_size; }
    void BorderSingle(bool on) override;
    bool BorderSingle() const override { return m_look.border; }
    void Centered(bool on) override;
    bool Centered() const override { return m_look.centered; }
    void Transparent(bool on) override;
    bool Transparent() const override { return m_look.transparent; }
    void BackColor(std::int32_t color) override;
    std::int32_t BackColor() const override { return m_look.back_color; }
    void ForeColor(std::int32_t color) override;
    std::int32_t ForeColor() const override { return m_look.fore_color; }
    void Tag(const std::string& tag) override { m_tag = tag; }
    std::string Tag() const override { return m_tag; }
    void DragEnabled(bool on) override { m_drag_enabled = on; }
    bool DragEnabled() const override { return m_drag_enabled; }
    std::string Name() const override { return m_name; }
    int Index() const override { return m_index; }

    // Takes every setting of another label but visibility and event handlers: how a
    // label array makes its elements after the first.
    void copy_settings(const QtLabel& from);

    bool starts_drag() const override { return m_drag_enabled; }
    DragSource drag_source() override;
    // The caption drawn in the label's font on a clear background.
    QPixmap drag_image() const override;

private:
    // Sets one setting of the look, then repaints as look_changed does.
    template <typename T>
    void change(T& setting, T value)
    {
        setting = std::move(value);
        look_changed();
    }
    // Repaints after a change of look, resizing first when the size follows the caption.
    void look_changed();
    LabelWidget* label_widget() const;

    LabelLook m_look;
    std::string m_name;
    int m_index;
    std::string m_tag;
    bool m_auto_size = false;
    bool m_drag_enabled = false;
};

}  // namespace velmora
