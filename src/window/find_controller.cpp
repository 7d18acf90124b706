#include "window/find_controller.h"

#include <wx/stc/stc.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

FindController::FindController(wxWindow* ownerWindow, wxStyledTextCtrl* scriptEditor,
                               Show reportLine, Show statusText)
    : owner(ownerWindow),
      editor(scriptEditor),
      report(std::move(reportLine)),
      status(std::move(statusText)) {}

void FindController::OpenDialog(bool replace) {
    const int style = replace ? wxFR_REPLACEDIALOG : 0;
    // A one-line selection is what the user most likely wants to look for.
    const wxString selected = editor->GetSelectedText();
    const bool newPattern = !selected.empty() && !selected.Contains("\n") &&
                            !selected.Contains("\r") && selected != data.GetFindString();
    if (newPattern)
        data.SetFindString(selected);
    // The dialog's window style holds its own flags besides ours. An open dialog of the
    // right kind stays where the user put it, with what they typed; it only shows the
    // find data it was made with, so a new pattern needs a new dialog.
    const bool otherKind =
        dialog && (dialog->GetWindowStyle() & wxFR_REPLACEDIALOG) != (style & wxFR_REPLACEDIALOG);
    if (dialog && (otherKind || newPattern)) {
        dialog->Destroy();
        dialog = nullptr;
    }
    if (!dialog) {
        dialog = new wxFindReplaceDialog(
            owner, &data, (style & wxFR_REPLACEDIALOG) ? _("Replace") : _("Find"), style);
    }
    dialog->Show();
    dialog->Raise();
}

void FindController::FindAgain(bool forward) {
    if (data.GetFindString().empty())
        OpenDialog(false);
    else
        FindFromCaret(forward);
}

// Selects the next match after the selection (or before it, going back), going round
// the end of the text once; the status bar says when it went round or found nothing.
bool FindController::FindFromCaret(bool forward) {
    const wxString pattern = data.GetFindString();
    const std::string text = EditorUtf8(editor);
    const int from = forward ? editor->GetSelectionEnd() : editor->GetSelectionStart();
    const auto hit = FindInText(text, Utf8(pattern), static_cast<size_t>(std::max(from, 0)),
                                OptionsFrom(data.GetFlags(), forward));
    if (!hit) {
        status(wxString::Format(_("\"%s\" not found"), pattern));
        return false;
    }
    editor->SetSelection(static_cast<int>(hit->start), static_cast<int>(hit->end));
    editor->EnsureCaretVisible();
    if (!hit->wrapped)
        status(wxString());
    else if (forward)
        status(_("Reached the end of the script, continued from the top"));
    else
        status(_("Reached the top of the script, continued from the end"));
    return true;
}

void FindController::OnDialogEvent(wxFindDialogEvent& event) {
    // F3 and Shift-F3 go on with what the dialog asked for last.
    data.SetFindString(event.GetFindString());
    data.SetReplaceString(event.GetReplaceString());
    data.SetFlags(event.GetFlags());
    const wxEventType type = event.GetEventType();
    const bool forward = (event.GetFlags() & wxFR_DOWN) != 0;
    if (type == wxEVT_FIND_REPLACE_ALL) {
        const size_t count = ReplaceAll(event.GetFindString(), event.GetReplaceString(),
                                        OptionsFrom(event.GetFlags(), true));
        report(wxString::Format(wxPLURAL("%d occurrence of \"%s\" replaced\n",
                                         "%d occurrences of \"%s\" replaced\n", count),
                                static_cast<int>(count), event.GetFindString()));
        return;
    }
    if (type == wxEVT_FIND_REPLACE) {
        // Replace the selection only when it is a match; then go on to the next one.
        const int start = editor->GetSelectionStart();
        const int end = editor->GetSelectionEnd();
        if (IsMatchAt(EditorUtf8(editor), Utf8(event.GetFindString()), static_cast<size_t>(start),
                      static_cast<size_t>(end), OptionsFrom(event.GetFlags(), forward))) {
            editor->ReplaceSelection(event.GetReplaceString());
            if (!forward)
                editor->SetSelection(start, start);
        }
    }
    FindFromCaret(forward);
}

void FindController::OnDialogClosed() {
    if (dialog)
        dialog->Destroy();
    dialog = nullptr;
}

// One undo step for all matches. They are replaced from the last to the first, so the
// positions found before still hold, and each change is small: putting one new span
// in place of everything from the first match to the last would make the control
// rebuild its index of every line in between. Its change notifications are held
// back meanwhile; nothing here listens to them, and ten thousand would cost more
// than the replacing.
size_t FindController::ReplaceAll(const wxString& pattern, const wxString& replacement,
                                  const SearchOptions& options) {
    // The control's own buffer, read in place: copying a long script costs more than
    // searching it. It stays valid until the first change below.
    const std::string_view text(editor->GetCharacterPointer(),
                                static_cast<size_t>(editor->GetLength()));
    const std::string find = Utf8(pattern);
    const std::vector<size_t> starts = FindAllInText(text, find, options);
    if (starts.empty())
        return 0;
    const std::string with = Utf8(replacement);
    if (editor->GetReadOnly()) {
        // A locked script refuses the change; the attempt lets its lock say why, and
        // the count says that nothing was replaced.
        editor->SetTargetRange(static_cast<int>(starts.front()),
                               static_cast<int>(starts.front() + find.size()));
        editor->ReplaceTargetRaw(with.data(), static_cast<int>(with.size()));
        return 0;
    }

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
    const int caret = shifted(static_cast<size_t>(editor->GetCurrentPos()));

    const int eventMask = editor->GetModEventMask();
    editor->SetModEventMask(0);
    editor->BeginUndoAction();
    for (auto at = starts.rbegin(); at != starts.rend(); ++at) {
        editor->SetTargetRange(static_cast<int>(*at), static_cast<int>(*at + find.size()));
        editor->ReplaceTargetRaw(with.data(), static_cast<int>(with.size()));
    }
    editor->SetModEventMask(eventMask);
    editor->EndUndoAction();
    editor->GotoPos(caret);
    return starts.size();
}
