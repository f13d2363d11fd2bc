#include "control/display/ctblcomments.h"

#include "control/core/bstatic.h"
#include "control/core/cdebug.h"
#include "control/core/itextbox.h"
#include "control/core/procedure.h"

namespace velmora {

ctblcomments::ctblcomments() : m_trace(TracingOn()) {}

void ctblcomments::Setup(ctbl* table)
{
    run_void(m_trace, "ctblcomments", "Setup", [&] { m_table = table; });
}

// The box reports every change of its text; the ones this component makes itself are
// cleared again right after, so the flag is left standing only by the user's edits.
void ctblcomments::kCommentText(ITextBox* box)
{
    run_void(m_trace, "ctblcomments", "Let_kCommentText", [&] {
        m_box = box;
        m_stored.clear();
        if (m_box) {
            m_box->OnChange([changed = m_changed] { *changed = true; });
            m_box->Text("");
        }
        *m_changed = false;
    });
}

std::string ctblcomments::Comment() const
{
    return run<std::string>(m_trace, "ctblcomments", "Get_Comment", "",
                            [&](std::string& result) { result = trim_blanks(box().Text()); });
}

void ctblcomments::Comment(const std::string& text)
{
    run_void(m_trace, "ctblcomments", "Let_Comment", [&] {
        m_stored = text;
        set_box_text(trim_blanks(text));
    }, text);
}

void ctblcomments::CommentChanged(bool changed)
{
    run_void(m_trace, "ctblcomments", "Let_CommentChanged", [&] { *m_changed = changed; },
             changed);
}

// The box then holds exactly what was last set, so no edit of the user's is left in it.
void ctblcomments::UndoComment()
{
    run_void(m_trace, "ctblcomments", "UndoComment", [&] { set_box_text(m_stored); });
}

void ctblcomments::SetTrace() { m_trace = TracingOn(); }

ITextBox& ctblcomments::box() const
{
    if (!m_box)
        throw run_time_error("no comment box");
    return *m_box;
}

void ctblcomments::set_box_text(const std::string& text)
{
    box().Text(text);
    *m_changed = false;
}

}  // namespace velmora
