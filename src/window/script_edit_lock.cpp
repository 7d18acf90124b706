/*
 * Keeps the script editor read-only while a reason is set, and shows that reason through `explain`
 * whenever a change is refused. Lock returns a Scope whose destructor calls Unlock, which clears
 * any reason message shown under that lock.
 */
#include "window/script_edit_lock.h"

#include <wx/stc/stc.h>

#include <utility>

ScriptEditLock::ScriptEditLock(wxStyledTextCtrl* scriptEditor, Explain explainFunction)
    : editor(scriptEditor), explain(std::move(explainFunction)) {
    editor->Bind(wxEVT_STC_ROMODIFYATTEMPT, &ScriptEditLock::OnRefusedChange, this);
}

ScriptEditLock::~ScriptEditLock() {
    editor->Unbind(wxEVT_STC_ROMODIFYATTEMPT, &ScriptEditLock::OnRefusedChange, this);
}

ScriptEditLock::Scope ScriptEditLock::Lock(const wxString& why) {
    reason = why;
    // Reset so that Unlock clears the message only if this lock actually showed one.
    explained = false;
    editor->SetReadOnly(true);
    return Scope(this);
}

void ScriptEditLock::Unlock() {
    editor->SetReadOnly(false);
    reason.clear();
    // The reason is over: a message that stayed would say the script is still locked.
    if (explained)
        explain(wxString());
}

bool ScriptEditLock::AllowsChange() {
    if (reason.empty())
        return true;
    explained = true;
    explain(reason);
    return false;
}

void ScriptEditLock::OnRefusedChange(wxStyledTextEvent& event) {
    event.Skip();
    AllowsChange();
}

ScriptEditLock::Scope::~Scope() {
    if (lock)
        lock->Unlock();
}

// The moved-from scope holds null, so only one destructor unlocks.
ScriptEditLock::Scope::Scope(Scope&& other) noexcept : lock(std::exchange(other.lock, nullptr)) {}
