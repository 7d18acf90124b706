#include "window/script_check_view.h"

#include <wx/intl.h>
#include <wx/stc/stc.h>

#include "check/finding_walk.h"
#include "window/part_handlers.h"

namespace {

// How long the pointer must rest on a mark before its message shows.
constexpr int kDwellMs = 500;

// Indicators from 8 on are the application's own; the lower ones belong to lexers.
constexpr int kErrorIndicator = 8;
constexpr int kWarningIndicator = 9;

FindingTexts TranslatedFindingTexts() {
    FindingTexts texts;
    auto put = [](std::string& field, const wxString& text) { field = text.utf8_string(); };
    put(texts.quote, _("double quote in the script"));
    put(texts.nul, _("NUL byte in the script"));
    put(texts.unopenedParenthesis, _("unbalanced parentheses"));
    put(texts.unclosedParenthesis, _("unbalanced parentheses"));
    put(texts.elseWithoutIf, _("else without if"));
    put(texts.fiWithoutIf, _("fi without if"));
    put(texts.ifWithoutFi, _("if without fi"));
    // TRANSLATORS: {name} is the name as written in the script; keep the braces.
    put(texts.unknownCommand, _("unknown command {name}"));
    // TRANSLATORS: {name}, {wanted} and {given} are filled in; keep the braces.
    put(texts.argumentCount, _("{name} takes {wanted} argument(s), not {given}"));
    put(texts.needlessParentheses, _("{name} takes no parentheses"));
    // TRANSLATORS: e.g. "7 is outside <CC> (1 to 5)"; keep the braces.
    put(texts.argumentOutOfRange, _("{name} is outside {marker} ({low} to {high})"));
    put(texts.unassignedVariable, _("{name} is never assigned"));
    return texts;
}

}  // namespace

ScriptCheckView::ScriptCheckView(wxStyledTextCtrl* editor, Show counts, Show message, Read shown)
    : editor(editor),
      counts(std::move(counts)),
      message(std::move(message)),
      shown(std::move(shown)) {
    editor->IndicatorSetStyle(kErrorIndicator, wxSTC_INDIC_SQUIGGLE);
    editor->IndicatorSetForeground(kErrorIndicator, wxColour(224, 0, 0));
    // Amber: apart from the red of errors and from every colour of the script's styles.
    editor->IndicatorSetStyle(kWarningIndicator, wxSTC_INDIC_SQUIGGLE);
    editor->IndicatorSetForeground(kWarningIndicator, wxColour(230, 150, 0));
    // Drawn under the text, so a squiggle never hides the lower part of a letter.
    editor->IndicatorSetUnder(kErrorIndicator, true);
    editor->IndicatorSetUnder(kWarningIndicator, true);
}

void ScriptCheckView::SetForms(CallForms newForms) {
    forms = std::move(newForms);
    if (enabled)
        CheckNow();
}

void ScriptCheckView::SetEnabled(bool on) {
    if (on == enabled)
        return;
    enabled = on;
    if (enabled) {
        CheckNow();
        return;
    }
    pause.Stop();
    findings.clear();
    Mark();
    counts(wxString());
    CaretMoved();
}

void ScriptCheckView::TextChanged() {
    if (enabled)
        pause.StartOnce(kPauseMs);  // a restart: the pause counts from the last change
}

void ScriptCheckView::CheckNow() {
    pause.Stop();
    if (!enabled)
        return;
    const wxCharBuffer text = editor->GetTextRaw();
    findings = RunScriptCheck(std::string_view(text.data(), text.length()), forms);
    Mark();
    counts(CountText());
    CaretMoved();
}

void ScriptCheckView::Mark() {
    const int length = editor->GetLength();
    for (const int indicator : {kErrorIndicator, kWarningIndicator}) {
        editor->SetIndicatorCurrent(indicator);
        editor->IndicatorClearRange(0, length);
    }
    for (const Finding& finding : findings) {
        const bool error = SeverityOf(finding.kind) == Severity::Error;
        editor->SetIndicatorCurrent(error ? kErrorIndicator : kWarningIndicator);
        editor->IndicatorFillRange(static_cast<int>(finding.begin),
                                   static_cast<int>(finding.end - finding.begin));
    }
}

wxString ScriptCheckView::CountText() const {
    const FindingCounts n = CountFindings(findings);
    if (n.errors == 0 && n.warnings == 0)
        return _("No findings");
    const int errors = static_cast<int>(n.errors), warnings = static_cast<int>(n.warnings);
    return wxString::Format(wxPLURAL("%d error", "%d errors", errors), errors) + ", " +
           wxString::Format(wxPLURAL("%d warning", "%d warnings", warnings), warnings);
}

void ScriptCheckView::GoToFinding(bool forward) {
    if (!enabled)
        return;
    CheckNow();  // what was typed just now counts too
    const auto next =
        NextFinding(findings, static_cast<size_t>(editor->GetSelectionStart()), forward);
    if (!next) {
        message(_("No findings"));
        return;
    }
    const Finding& finding = findings[*next];
    editor->SetSelection(static_cast<int>(finding.begin), static_cast<int>(finding.end));
    editor->EnsureCaretVisible();
    CaretMoved();
}

void ScriptCheckView::CaretMoved() {
    const wxString text = enabled ? MessageAt(editor->GetSelectionStart()) : wxString();
    if (text == shownMessage)
        return;
    // Another message in the field (a search that went round the end) is news the user has
    // not read yet: it stays until it is replaced or cleared.
    const wxString now = shown();
    if (!now.empty() && now != shownMessage)
        return;
    shownMessage = text;
    message(text);
}

wxString ScriptCheckView::MessageAt(int position) const {
    if (position < 0)
        return {};
    const auto at = FindingAt(findings, static_cast<size_t>(position));
    return at ? Describe(findings[*at]) : wxString();
}

wxString ScriptCheckView::Describe(const Finding& finding) const {
    const int at = static_cast<int>(finding.begin);
    const wxString text = wxString::FromUTF8(FindingText(finding, TranslatedFindingTexts()));
    const wxString severity =
        SeverityOf(finding.kind) == Severity::Error ? _("error") : _("warning");
    return wxString::Format(_("Line %d, column %d: %s: %s"), editor->LineFromPosition(at) + 1,
                            editor->GetColumn(at) + 1, severity, text);
}

void ScriptCheckView::FollowEditor(PartHandlers& handlers) {
    handlers.Bind(editor, wxEVT_STC_MODIFIED, [this](wxStyledTextEvent& event) {
        event.Skip();
        if (event.GetModificationType() & (wxSTC_MOD_INSERTTEXT | wxSTC_MOD_DELETETEXT))
            TextChanged();
    });
    handlers.Bind(editor, wxEVT_STC_UPDATEUI, [this](wxStyledTextEvent& event) {
        event.Skip();
        CaretMoved();
    });
    editor->SetMouseDwellTime(kDwellMs);
    handlers.Bind(editor, wxEVT_STC_DWELLSTART, [this](wxStyledTextEvent& event) {
        event.Skip();
        const wxString text = MessageAt(event.GetPosition());
        // A command tip the user is reading stays.
        if (!text.empty() && !editor->CallTipActive())
            editor->CallTipShow(event.GetPosition(), text);
    });
    handlers.Bind(editor, wxEVT_STC_DWELLEND, [this](wxStyledTextEvent& event) {
        event.Skip();
        if (!MessageAt(event.GetPosition()).empty())
            editor->CallTipCancel();
    });
}

// The instrument decides on its own language, so a script with findings still goes out;
// what the check found stands above the instrument's answer, errors in red.
void ScriptCheckView::ListFindings(const Show& report) {
    if (!enabled)
        return;
    CheckNow();
    // A script pasted from elsewhere may have thousands: the first ones say what is wrong,
    // all of them would bury the instrument's answer.
    constexpr size_t kListed = 50;
    for (size_t i = 0; i < findings.size() && i < kListed; ++i) {
        const bool error = SeverityOf(findings[i].kind) == Severity::Error;
        report((error ? "!" : "") + Describe(findings[i]) + "\n");
    }
    if (findings.size() > kListed) {
        const int more = static_cast<int>(findings.size() - kListed);
        report(
            wxString::Format(wxPLURAL("... and %d more finding (F8 walks through them)\n",
                                      "... and %d more findings (F8 walks through them)\n", more),
                             more));
    }
}
