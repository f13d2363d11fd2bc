#include "platform/qt/qttoolkit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include "control/core/promptscope.h"
#include "platform/qt/inputholdback.h"
#include "platform/qt/prompthook.h"
#include "platform/qt/qtgrid.h"
#include "platform/qt/qtlabelarray.h"
#include "platform/qt/qtpanel.h"
#include "platform/qt/qtpopupmenu.h"
#include "platform/qt/qttextbox.h"
#include "platform/qt/qtwindow.h"
#include "platform/qt/twips.h"

namespace velmora {

std::unique_ptr<IPanel> QtToolkit::CreatePanel(IPanel* parent)
{
    return std::make_unique<QtPanel>(parent ? QtPiece::widget_of(*parent) : nullptr);
}

std::unique_ptr<ILabelArray> QtToolkit::CreateLabelArray(IPanel& parent, const std::string& name)
{
    return std::make_unique<QtLabelArray>(*QtPiece::widget_of(parent), name);
}

std::unique_ptr<ITextBox> QtToolkit::CreateTextBox(IPanel& parent)
{
    return std::make_unique<QtTextBox>(*QtPiece::widget_of(parent));
}

std::unique_ptr<IGrid> QtToolkit::CreateGrid(IPanel& parent)
{
    return std::make_unique<QtGrid>(*QtPiece::widget_of(parent));
}

std::unique_ptr<IPopupMenu> QtToolkit::CreatePopupMenu(IPanel& parent)
{
    return std::make_unique<QtPopupMenu>(*QtPiece::widget_of(parent));
}

std::unique_ptr<IWindow> QtToolkit::CreateModalWindow() { return std::make_unique<QtWindow>(); }

void QtToolkit::MessageBox(const std::string& text)
{
    if (IPromptOwner* owner = PromptScope::Unattended()) {
        owner->PromptAnswered(text, "OK");
        return;
    }
    if (PromptHook::Armed()) {
        PromptHook::Take(PromptKind::Message);
        PromptHook::Record({PromptKind::Message, text, "OK"});
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

// The pointer is busy or normal, not a count of requests: one "normal" ends any busy.
void QtToolkit::BusyPointer(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}

int QtToolkit::ScreenWidth() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? to_twips_x(screen->geometry().width()) : 0;
}

int QtToolkit::ScreenHeight() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? to_twips_y(screen->geometry().height()) : 0;
}

int QtToolkit::TwipsPerPixelX() const { return twips_per_pixel_x(); }

int QtToolkit::TwipsPerPixelY() const { return twips_per_pixel_y(); }

// Paints and timers run; user input stays queued for later, and so does a host's network
// traffic, whose handlers would otherwise run in the middle of the control's work. A step
// that lets events run from inside another (a timer's handler) shares the outer step's
// holdback.
void QtToolkit::DoEvents()
{
    std::unique_ptr<InputHoldback> holdback;
    if (m_do_events_depth == 0)
        holdback = std::make_unique<InputHoldback>();
    ++m_do_events_depth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    --m_do_events_depth;
}

IToolkit& Toolkit()
{
    static QtToolkit toolkit;
    return toolkit;
}

}  // namespace velmora
