/*
 * Shows a QDialog as a modal window whose whole inside is a panel widget, and converts its
 * geometry between twips and pixels. ShowModal has three paths. An unattended prompt scope reports
 * the window's description as closed without showing it. An armed prompt hook shows the window,
 * clicks the label its answer names and hides it again. Otherwise the dialog runs its own modal
 * loop. Labels are found among the dialog's child widgets through the pieces attached to them. The
 * members check m_dialog first, because the QPointer reads null once Qt has destroyed the dialog.
 */
#include "platform/qt/qtwindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "control/core/ilabel.h"
#include "control/core/promptscope.h"
#include "platform/qt/panelwidget.h"
#include "platform/qt/twips.h"

namespace velmora {

namespace {

// A fixed dialog frame with a caption and no system menu, close or size buttons.
constexpr Qt::WindowFlags kWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

void send_click(QWidget& widget)
{
    // The press and release go to the widget's centre, e.g. (50, 12.5) for a 100 by 25 widget;
    // sendEvent delivers them at once, so the label's click handling runs before this returns.
    const QPointF inside(widget.width() / 2.0, widget.height() / 2.0);
    const QPointF global = widget.mapToGlobal(inside);
    QMouseEvent press(QEvent::MouseButtonPress, inside, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

}  // namespace

QtWindow::QtWindow() : m_dialog(new QDialog(QApplication::activeWindow(), kWindowFlags))
{
    m_dialog->setModal(true);
    auto* layout = new QVBoxLayout(m_dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* client = new PanelWidget(m_dialog);
    layout->addWidget(client);
    m_client = QtPanel::wrap(*client);
}

QtWindow::~QtWindow()
{
    // The client panel is let go before the dialog it wraps is scheduled for deletion.
    m_client.reset();
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
    }
}

void QtWindow::Caption(const std::string& text)
{
    if (m_dialog)
        m_dialog->setWindowTitle(QString::fromStdString(text));
}

std::string QtWindow::Caption() const { return m_dialog ? m_dialog->windowTitle().toStdString() : ""; }

void QtWindow::Move(int left, int top, int width, int height)
{
    if (m_dialog)
        m_dialog->setGeometry(to_pixels_x(left), to_pixels_y(top), to_pixels_x(width),
                              to_pixels_y(height));
}

int QtWindow::Left() const { return m_dialog ? to_twips_x(m_dialog->geometry().x()) : 0; }
int QtWindow::Top() const { return m_dialog ? to_twips_y(m_dialog->geometry().y()) : 0; }
int QtWindow::Width() const { return m_dialog ? to_twips_x(m_dialog->width()) : 0; }
int QtWindow::Height() const { return m_dialog ? to_twips_y(m_dialog->height()) : 0; }

void QtWindow::ShowModal()
{
    if (!m_dialog)
        return;
    if (IPromptOwner* owner = PromptScope::Unattended()) {
        owner->PromptAnswered(description(), "closed");
        return;
    }
    if (PromptHook::Armed())
        answer_from_hook();
    else
        m_dialog->exec();
}

void QtWindow::Hide()
{
    if (m_dialog)
        m_dialog->hide();  // also ends a modal showing
}

void QtWindow::answer_from_hook()
{
    PromptRecord record{PromptKind::Window, Caption(), {}};
    m_dialog->show();
    QWidget* label = nullptr;
    // With no answer, or one naming no visible label, nothing is clicked and the record keeps an
    // empty answer.
    if (const auto answer = PromptHook::Take(PromptKind::Window))
        label = find_label(*answer, record.answer);
    PromptHook::Record(record);  // before the click, which may put prompts of its own
    if (label)
        send_click(*label);
    // The click's handler may have destroyed the dialog, hence the check again.
    if (m_dialog)
        m_dialog->hide();
}

std::string QtWindow::description() const
{
    if (!Caption().empty())
        return Caption();
    std::string tags;
    // Tags are joined with spaces in findChildren order; with no caption and no tagged visible
    // label the text is "a window".
    for (QWidget* child : m_dialog->findChildren<QWidget*>()) {
        const auto* label = dynamic_cast<ILabel*>(QtPiece::of(child));
        if (label && child->isVisibleTo(m_dialog) && !label->Tag().empty())
            tags += (tags.empty() ? "" : " ") + label->Tag();
    }
    return tags.empty() ? "a window" : "a window offering " + tags;
}

QWidget* QtWindow::find_label(const PromptAnswer& answer, std::string& tag) const
{
    if (answer.label_tag.empty() && answer.label_index < 0)
        return nullptr;
    for (QWidget* child : m_dialog->findChildren<QWidget*>()) {
        auto* label = dynamic_cast<ILabel*>(QtPiece::of(child));
        if (!label || !child->isVisibleTo(m_dialog))
            continue;
        // A tag, when given, takes precedence over the index.
        const bool named = answer.label_tag.empty() ? label->Index() == answer.label_index
                                                    : label->Tag() == answer.label_tag;
        if (named) {
            tag = label->Tag();
            return child;
        }
    }
    return nullptr;
}

}  // namespace velmora
