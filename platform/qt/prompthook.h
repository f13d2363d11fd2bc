#pragma once
// The one place where tests answer modal prompts. In the programs the hook is not armed
// and every prompt is a real window that waits for the user. Armed, a prompt does not
// wait: it is recorded, then answered with the first queued answer of its kind, or with
// the answer that only closes it when none is queued (OK for a message box, closing a
// modal window, dismissing a popup menu), so a test never blocks on a prompt.
//
//   ScopedPromptHook hook;
//   PromptHook::Queue(PromptAnswer::ClickLabel("N"));   // the promotion chooser's knight
//   ... code that shows the chooser and a message box ...
//   EXPECT_EQ(PromptHook::Shown().at(1).text, "Illegal move");
//
// A new kind of prompt (a file or colour dialog) adds its PromptKind, a constructor of
// its answer, and asks Take() for its answer where the real dialog would be shown.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

enum class PromptKind { Message, Window, Menu };

// How the hook answers one prompt.
struct PromptAnswer {
    PromptKind kind = PromptKind::Message;
    std::string label_tag;  // Window: click the visible label with this tag...
    int label_index = -1;   // ...or, with an empty tag, the one with this index (-1: close)
    std::string item;       // Menu: the name of the item chosen ("" dismisses the menu)

    static PromptAnswer Ok();
    static PromptAnswer ClickLabel(const std::string& tag);
    static PromptAnswer ClickLabelAt(int index);
    static PromptAnswer CloseWindow();
    static PromptAnswer ChooseItem(const std::string& name);
    static PromptAnswer DismissMenu();
};

// A prompt as it was put while the hook was armed.
struct PromptRecord {
    PromptKind kind = PromptKind::Message;
    std::string text;    // the message, the window's caption, the menu's visible captions
    std::string answer;  // "OK", the clicked label's tag, the chosen item; "" when closed
};

class PromptHook {
public:
    static void Arm();
    // Back to real windows; forgets the record and the answers not used.
    static void Disarm();
    static bool Armed();

    static void Queue(const PromptAnswer& answer);
    // Answers queued and not used yet.
    static std::size_t Unused();
    static const std::vector<PromptRecord>& Shown();
    static void ClearShown();

    // For the toolkit: the first queued answer of this kind, taken off the queue.
    static std::optional<PromptAnswer> Take(PromptKind kind);
    static void Record(PromptRecord record);
};

// Arms the hook for a scope and disarms it at the end.
class ScopedPromptHook {
public:
    ScopedPromptHook() { PromptHook::Arm(); }
    ~ScopedPromptHook() { PromptHook::Disarm(); }
    ScopedPromptHook(const ScopedPromptHook&) = delete;
    ScopedPromptHook& operator=(const ScopedPromptHook&) = delete;
};

}  // namespace velmora
