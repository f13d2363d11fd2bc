/*
 * Keeps the hook's armed flag, queued answers and shown prompts in one static state that all
 * static members share; Disarm resets it whole, and each answer factory fills only the fields its
 * kind reads.
 */
#include "platform/qt/prompthook.h"

#include <deque>
#include <utility>

namespace velmora {

namespace {

struct HookState {
    bool armed = false;
    std::deque<PromptAnswer> queue;
    std::vector<PromptRecord> shown;
};

HookState& state()
{
    // Built on the first call and kept for the rest of the program.
    static HookState hook;
    return hook;
}

}  // namespace

PromptAnswer PromptAnswer::Ok() { return {PromptKind::Message, {}, -1, {}}; }

PromptAnswer PromptAnswer::ClickLabel(const std::string& tag) { return {PromptKind::Window, tag, -1, {}}; }

PromptAnswer PromptAnswer::ClickLabelAt(int index) { return {PromptKind::Window, {}, index, {}}; }

PromptAnswer PromptAnswer::CloseWindow() { return {PromptKind::Window, {}, -1, {}}; }

PromptAnswer PromptAnswer::ChooseItem(const std::string& name) { return {PromptKind::Menu, {}, -1, name}; }

PromptAnswer PromptAnswer::DismissMenu() { return {PromptKind::Menu, {}, -1, {}}; }

void PromptHook::Arm() { state().armed = true; }

void PromptHook::Disarm() { state() = HookState{}; }

bool PromptHook::Armed() { return state().armed; }

void PromptHook::Queue(const PromptAnswer& answer) { state().queue.push_back(answer); }

std::size_t PromptHook::Unused() { return state().queue.size(); }

const std::vector<PromptRecord>& PromptHook::Shown() { return state().shown; }

void PromptHook::ClearShown() { state().shown.clear(); }

// Searches in queue order and removes only the first answer of this kind, leaving the others for
// their own prompts: with [Menu, Window] queued, Take(Window) returns the Window answer and the
// Menu one stays.
std::optional<PromptAnswer> PromptHook::Take(PromptKind kind)
{
    auto& queue = state().queue;
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        if (it->kind == kind) {
            PromptAnswer answer = *it;
            queue.erase(it);
            return answer;
        }
    }
    return std::nullopt;
}

void PromptHook::Record(PromptRecord record) { state().shown.push_back(std::move(record)); }

}  // namespace velmora
