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

// Lines end in LF inside the box; CR LF from the control's texts becomes LF. Setting the
// text the box already holds changes nothing, so it is no change.
void QtTextBox::Text(const std::string& text)
{
    QString wanted = QString::fromStdString(text);
    wanted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (QPlainTextEdit* e = edit(); e && e->toPlainText() != wanted)
        e->setPlainText(wanted);
}

std::string QtTextBox::Text() const { return edit() ? edit()->toPlainText().toStdString() : ""; }

void QtTextBox::focus_changed(bool gained)
{
    if (!edit())
        return;
    if (auto handler = gained ? m_got_focus : m_lost_focus)
        handler();
}

}  // namespace velmora
