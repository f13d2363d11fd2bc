/*
 * Keeps the prompt owner in a per-thread pointer that each scope saves on entry and restores on
 * exit, so scopes nest.
 */
#include "control/core/promptscope.h"

namespace velmora {

namespace {

thread_local IPromptOwner* t_owner = nullptr;

}  // namespace

PromptScope::PromptScope(IPromptOwner& owner) : m_previous(t_owner) { t_owner = &owner; }

PromptScope::~PromptScope() { t_owner = m_previous; }

IPromptOwner* PromptScope::Current() { return t_owner; }

IPromptOwner* PromptScope::Unattended() { return t_owner && t_owner->AnswersPrompts() ? t_owner : nullptr; }

}  // namespace velmora
