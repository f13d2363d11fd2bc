#pragma once
// Who answers the prompts (message boxes, modal windows, popup menus) that the control
// raises while it works. The control makes itself the owner of its prompts for the length
// of each call from its host and each gesture it handles; the window system asks the
// owner before it shows a prompt. An owner whose host runs without a person to answer
// (a command line, a server) has each prompt answered at once and hears what it was.
#include <string>

namespace velmora {

class IPromptOwner {
public:
    virtual ~IPromptOwner() = default;
    // True when prompts are answered at once instead of waiting for a person.
    virtual bool AnswersPrompts() const = 0;
    // A prompt was answered at once: its text and the answer given ("OK", "closed",
    // "dismissed").
    virtual void PromptAnswered(const std::string& prompt, const std::string& answer) = 0;
};

// Makes owner the owner of the prompts raised on this thread until the scope ends; scopes
// nest (a control driving another gives the prompts back when its call returns).
class PromptScope {
public:
    explicit PromptScope(IPromptOwner& owner);
    ~PromptScope();
    PromptScope(const PromptScope&) = delete;
    PromptScope& operator=(const PromptScope&) = delete;

    // The owner of the prompts raised now, or nullptr outside every scope.
    static IPromptOwner* Current();
    // The owner when it answers prompts at once, else nullptr: a prompt then waits for a person.
    static IPromptOwner* Unattended();

private:
    IPromptOwner* m_previous;
};

}  // namespace velmora
