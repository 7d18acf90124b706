// Find and replace in the script editor, through the toolkit's modeless find dialog.
#include <wx/statusbr.h>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "editor/text_search.h"

namespace {

std::string Utf8(const wxString& text) {
    const wxScopedCharBuffer bytes = text.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

SearchOptions OptionsFrom(int flags, bool forward) {
    SearchOptions options;
    options.matchCase = (flags & wxFR_MATCHCASE) != 0;
    options.wholeWord = (flags & wxFR_WHOLEWORD) != 0;
    options.forward = forward;
    return options;
}

// The editor's text as the control stores it; positions in it are control positions.
std::string EditorUtf8(wxStyledTextCtrl* editor) {
    const wxCharBuffer raw = editor->GetTextRaw();
    return std::string(raw.data(), raw.length());
}

}  // namespace

// Search messages get a field of their own: the first one always shows the connection.
void MainFrame::ShowSearchStatus(const wxString& text) {
    wxStatusBar* bar = GetStatusBar();
    if (bar->GetFieldsCount() < 2) {
        const int widths[] = {-1, -1};
        bar->SetFieldsCount(2, widths);
    }
    bar->SetStatusText(text, 1);
}

void MainFrame::OpenFindDialog(int style) {
    // A one-line selection is what the user most likely wants to look for.
    const wxString selected = ScriptEditor->GetSelectedText();
    const bool newPattern = !selected.empty() && !selected.Contains("\n") &&
                            !selected.Contains("\r") && selected != findData.GetFindString();
    if (newPattern)
        findData.SetFindString(selected);
    // The dialog's window style holds its own flags besides ours. An open dialog of the
    // right kind stays where the user put it, with what they typed; it only shows the
    // find data it was made with, so a new pattern needs a new dialog.
    const bool otherKind = findDialog && (findDialog->GetWindowStyle() & wxFR_REPLACEDIALOG) !=
                                             (style & wxFR_REPLACEDIALOG);
    if (findDialog && (otherKind || newPattern)) {
        findDialog->Destroy();
        findDialog = nullptr;
    }
    if (!findDialog) {
        findDialog = new wxFindReplaceDialog(
            this, &findData, (style & wxFR_REPLACEDIALOG) ? _("Replace") : _("Find"), style);
    }
    findDialog->Show();
    findDialog->Raise();
}

void MainFrame::OnFind(wxCommandEvent&) {
    OpenFindDialog(0);
}

void MainFrame::OnReplace(wxCommandEvent&) {
    OpenFindDialog(wxFR_REPLACEDIALOG);
}

void MainFrame::OnFindNext(wxCommandEvent&) {
    if (findData.GetFindString().empty())
        OpenFindDialog(0);
    else
        FindFromCaret(true);
}

void MainFrame::OnFindPrevious(wxCommandEvent&) {
    if (findData.GetFindString().empty())
        OpenFindDialog(0);
    else
        FindFromCaret(false);
}

// Selects the next match after the selection (or before it, going back), going round
// the end of the text once; the status bar says when it went round or found nothing.
bool MainFrame::FindFromCaret(bool forward) {
    const wxString pattern = findData.GetFindString();
    const std::string text = EditorUtf8(ScriptEditor);
    const int from = forward ? ScriptEditor->GetSelectionEnd() : ScriptEditor->GetSelectionStart();
    const auto hit = FindInText(text, Utf8(pattern), static_cast<size_t>(std::max(from, 0)),
                                OptionsFrom(findData.GetFlags(), forward));
    if (!hit) {
        ShowSearchStatus(wxString::Format(_("\"%s\" not found"), pattern));
        return false;
    }
    ScriptEditor->SetSelection(static_cast<int>(hit->start), static_cast<int>(hit->end));
    ScriptEditor->EnsureCaretVisible();
    if (!hit->wrapped)
        ShowSearchStatus(wxString());
    else if (forward)
        ShowSearchStatus(_("Reached the end of the script, continued from the top"));
    else
        ShowSearchStatus(_("Reached the top of the script, continued from the end"));
    return true;
}

void MainFrame::OnFindDialog(wxFindDialogEvent& event) {
    // F3 and Shift-F3 go on with what the dialog asked for last.
    findData.SetFindString(event.GetFindString());
    findData.SetReplaceString(event.GetReplaceString());
    findData.SetFlags(event.GetFlags());
    const wxEventType type = event.GetEventType();
    const bool forward = (event.GetFlags() & wxFR_DOWN) != 0;
    if (type == wxEVT_FIND_REPLACE_ALL) {
        const size_t count = ReplaceAll(event.GetFindString(), event.GetReplaceString(),
                                        OptionsFrom(event.GetFlags(), true));
        AppendState(wxString::Format(wxPLURAL("%d occurrence of \"%s\" replaced\n",
                                              "%d occurrences of \"%s\" replaced\n", count),
                                     static_cast<int>(count), event.GetFindString()));
        return;
    }
    if (type == wxEVT_FIND_REPLACE) {
        // Replace the selection only when it is a match; then go on to the next one.
        const int start = ScriptEditor->GetSelectionStart();
        const int end = ScriptEditor->GetSelectionEnd();
        if (IsMatchAt(EditorUtf8(ScriptEditor), Utf8(event.GetFindString()),
                      static_cast<size_t>(start), static_cast<size_t>(end),
                      OptionsFrom(event.GetFlags(), forward))) {
            ScriptEditor->ReplaceSelection(event.GetReplaceString());
            if (!forward)
                ScriptEditor->SetSelection(start, start);
        }
    }
    FindFromCaret(forward);
}

void MainFrame::OnFindDialogClose(wxFindDialogEvent&) {
    if (findDialog)
        findDialog->Destroy();
    findDialog = nullptr;
    FocusEditor();
}

// One undo step for all matches. They are replaced from the last to the first, so the
// positions found before still hold, and each change is small: putting one new span
// in place of everything from the first match to the last would make the control
// rebuild its index of every line in between. Its change notifications are held
// back meanwhile; nothing here listens to them, and ten thousand would cost more
// than the replacing.
size_t MainFrame::ReplaceAll(const wxString& pattern, const wxString& replacement,
                             const SearchOptions& options) {
    // The control's own buffer, read in place: copying a long script costs more than
    // searching it. It stays valid until the first change below.
    const std::string_view text(ScriptEditor->GetCharacterPointer(),
                                static_cast<size_t>(ScriptEditor->GetLength()));
    const std::string find = Utf8(pattern);
    const std::vector<size_t> starts = FindAllInText(text, find, options);
    if (starts.empty())
        return 0;
    const std::string with = Utf8(replacement);

    // The caret keeps its place among the text around it.
    const auto shifted = [&](size_t pos) {
        long delta = 0;
        for (size_t at : starts) {
            if (at + find.size() > pos)
                break;
            delta += static_cast<long>(with.size()) - static_cast<long>(find.size());
        }
        return static_cast<int>(static_cast<long>(pos) + delta);
    };
    const int caret = shifted(static_cast<size_t>(ScriptEditor->GetCurrentPos()));

    const int eventMask = ScriptEditor->GetModEventMask();
    ScriptEditor->SetModEventMask(0);
    ScriptEditor->BeginUndoAction();
    for (auto at = starts.rbegin(); at != starts.rend(); ++at) {
        ScriptEditor->SetTargetRange(static_cast<int>(*at), static_cast<int>(*at + find.size()));
        ScriptEditor->ReplaceTargetRaw(with.data(), static_cast<int>(with.size()));
    }
    ScriptEditor->SetModEventMask(eventMask);
    ScriptEditor->EndUndoAction();
    ScriptEditor->GotoPos(caret);
    return starts.size();
}
