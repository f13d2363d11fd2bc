#pragma once
// While pending events run in the middle of a long step, user input must wait: a click
// that acted now would act on a half-updated model. Qt keeps the window system's input
// queued by itself (ExcludeUserInputEvents); this also holds back input events that
// were posted to the event queue, and posts them again, in their order, at the end.
#include <QObject>
#include <QPointer>
#include <memory>
#include <utility>
#include <vector>

class QEvent;

namespace velmora {

class InputHoldback : public QObject {
public:
    InputHoldback();
    // Posts the held events again.
    ~InputHoldback() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> m_held;
};

}  // namespace velmora
