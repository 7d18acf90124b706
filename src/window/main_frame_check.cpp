// The script check in the window: the editor's changes reach it, its counts go to the
// status bar, F8 and Shift+F8 walk through the findings, the pointer resting on one shows
// its message, and a send lists them in the output pane first.
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "window/command_ids.h"
#include "window/main_frame.h"
#include "window/script_check_view.h"

namespace {
// How long the pointer must rest on a mark before its message shows.
constexpr int kDwellMs = 500;
}  // namespace

void MainFrame::BuildCheckMenu(wxMenu* edit) {
    edit->AppendSeparator();
    edit->Append(ID_NEXT_FINDING, _("Next &Finding\tF8"));
    edit->Append(ID_PREVIOUS_FINDING, _("Previous F&inding\tShift-F8"));
}

void MainFrame::CreateScriptCheck() {
    check = std::make_unique<ScriptCheckView>(
        ScriptEditor, [this](const wxString& text) { ShowCheckCounts(text); },
        [this](const wxString& text) { ShowSearchStatus(text); },
        [this] { return GetStatusBar()->GetStatusText(1); });
    parts.Bind(ScriptEditor, wxEVT_STC_MODIFIED, [this](wxStyledTextEvent& event) {
        event.Skip();
        if (event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT))
            check->TextChanged();
    });
    parts.Bind(ScriptEditor, wxEVT_STC_UPDATEUI, [this](wxStyledTextEvent& event) {
        event.Skip();
        check->CaretMoved();
    });
    ScriptEditor->SetMouseDwellTime(kDwellMs);
    parts.Bind(ScriptEditor, wxEVT_STC_DWELLSTART, [this](wxStyledTextEvent& event) {
        event.Skip();
        const wxString text = check->MessageAt(event.GetPosition());
        // A command tip the user is reading stays.
        if (!text.empty() && !ScriptEditor->CallTipActive())
            ScriptEditor->CallTipShow(event.GetPosition(), text);
    });
    parts.Bind(ScriptEditor, wxEVT_STC_DWELLEND, [this](wxStyledTextEvent& event) {
        event.Skip();
        if (!check->MessageAt(event.GetPosition()).empty())
            ScriptEditor->CallTipCancel();
    });
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { check->GoToFinding(true); }, ID_NEXT_FINDING);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { check->GoToFinding(false); }, ID_PREVIOUS_FINDING);
}

// The instrument decides on its own language, so a script with findings still goes out;
// what the check found stands above the instrument's answer, errors in red.
void MainFrame::ListFindingsBeforeSend() {
    if (!check->Enabled())
        return;
    check->CheckNow();
    // A script pasted from elsewhere may have thousands: the first ones say what is wrong,
    // all of them would bury the instrument's answer.
    constexpr size_t kListed = 50;
    const std::vector<Finding>& findings = check->Findings();
    for (size_t i = 0; i < findings.size() && i < kListed; ++i) {
        const bool error = SeverityOf(findings[i].kind) == Severity::Error;
        AppendState((error ? "!" : "") + check->Describe(findings[i]) + "\n");
    }
    if (findings.size() > kListed) {
        const int more = static_cast<int>(findings.size() - kListed);
        AppendState(
            wxString::Format(wxPLURAL("... and %d more finding (F8 walks through them)\n",
                                      "... and %d more findings (F8 walks through them)\n", more),
                             more));
    }
}
