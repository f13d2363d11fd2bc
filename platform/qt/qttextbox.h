#pragma once
#include <QPlainTextEdit>

#include "control/core/itextbox.h"
#include "platform/qt/qtvisual.h"

namespace velmora {

// A multi-line text box with a vertical scroll bar.
class QtTextBox : public QtVisual<ITextBox> {
public:
    explicit QtTextBox(QWidget& parent);

    void Text(const std::string& text) override;
    std::string Text() const override;
    void OnChange(std::function<void()> handler) override { m_change = std::move(handler); }
    void OnGotFocus(std::function<void()> handler) override { m_got_focus = std::move(handler); }
    void OnLostFocus(std::function<void()> handler) override { m_lost_focus = std::move(handler); }

protected:
    void focus_changed(bool gained) override;

private:
    // The text edit, or nullptr once it is gone or being torn down: a focused box whose
    // window goes first still gets a focus-out from Qt's widget destructor, after its
    // text edit part is already destroyed.
    QPlainTextEdit* edit() const { return qobject_cast<QPlainTextEdit*>(widget()); }

    std::function<void()> m_change;
    std::function<void()> m_got_focus;
    std::function<void()> m_lost_focus;
};

}  // namespace velmora
