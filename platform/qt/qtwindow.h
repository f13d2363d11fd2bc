#pragma once
#include <QDialog>
#include <QPointer>
#include <memory>

#include "control/core/iwindow.h"
#include "platform/qt/qtpanel.h"
#include "platform/qt/prompthook.h"

namespace velmora {

// A modal dialog window whose whole inside is its client panel.
class QtWindow : public IWindow {
public:
    QtWindow();
    ~QtWindow() override;

    void Caption(const std::string& text) override;
    std::string Caption() const override;
    void Move(int left, int top, int width, int height) override;
    int Left() const override;
    int Top() const override;
    int Width() const override;
    int Height() const override;
    IPanel& Client() override { return *m_client; }
    void ShowModal() override;
    void Hide() override;

    QDialog* dialog() const { return m_dialog; }

private:
    // Answers the window through the prompt hook: shows it, clicks the label the answer
    // names (the click's handler usually hides the window) and makes sure it is hidden.
    void answer_from_hook();
    // What the window offers, for a report: its caption, or the tags of its labels.
    std::string description() const;
    // The visible label the answer names, with its tag; nullptr when the answer closes.
    QWidget* find_label(const PromptAnswer& answer, std::string& tag) const;

    QPointer<QDialog> m_dialog;
    std::unique_ptr<QtPanel> m_client;
};

}  // namespace velmora
