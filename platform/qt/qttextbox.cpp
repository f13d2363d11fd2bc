#include "platform/qt/qttextbox.h"

namespace velmora {

QtTextBox::QtTextBox(QWidget& parent) : QtVisual<ITextBox>(new QPlainTextEdit(&parent), true)
{
    edit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit()->setVisible(true);
    // Both the user's typing and a new text from the program count as a change.
    QObject::connect(edit(), &QPlainTextEdit::textChanged, this, [this] {
        if (auto handler = m_change)
            handler();
    });
}

// Setting the text it already holds changes nothing, so it is no change.
void QtTextBox::Text(const std::string& text)
{
    if (QPlainTextEdit* e = edit(); e && e->toPlainText() != QString::fromStdString(text))
        e->setPlainText(QString::fromStdString(text));
}

std::string QtTextBox::Text() const { return edit() ? edit()->toPlainText().toStdString() : ""; }

void QtTextBox::focus_changed(bool gained)
{
    if (auto handler = gained ? m_got_focus : m_lost_focus)
        handler();
}

}  // namespace velmora
