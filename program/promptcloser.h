#pragma once
// Answers at once any modal window the control raises in a process without a person in
// front of it (the service's workers): a message box or the promotion chooser is closed as
// soon as it shows, and what it said goes to stderr. A modal window would otherwise wait
// for ever and let the worker's other connections run inside its own event loop.
#include <QObject>
#include <functional>
#include <string>

namespace merrowin {

class PromptCloser : public QObject {
public:
    // report receives the text of each prompt closed.
    explicit PromptCloser(std::function<void(const std::string&)> report);
    ~PromptCloser() override;

    int Closed() const { return m_closed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const std::string&)> m_report;
    int m_closed = 0;
};

}  // namespace merrowin
