// Complete Command: the known commands that begin with the letters before the caret.
#include "reference/known_commands.h"
#include "text/ascii_bytes.h"
#include "window/main_frame.h"

void MainFrame::OnCompleteCommand(wxCommandEvent&) {
    const int caret = ScriptEditor->GetCurrentPos();
    const int lineStart = ScriptEditor->PositionFromLine(ScriptEditor->LineFromPosition(caret));
    const wxCharBuffer before = ScriptEditor->GetTextRangeRaw(lineStart, caret);
    const std::string line(before.data(), before.length());
    size_t begin = line.size();
    while (begin > 0 && IsNameByte(line[begin - 1]))
        --begin;
    const std::string prefix = line.substr(begin);

    const std::vector<std::string> names = KnownCommandsStartingWith(prefix);
    if (names.empty()) {
        ShowSearchStatus(prefix.empty() ? _("No command reference is loaded")
                                        : wxString::Format(_("No known command begins with \"%s\""),
                                                           wxString::FromUTF8(prefix)));
        return;
    }
    std::string list;
    for (const std::string& name : names) {
        if (!list.empty())
            list += ' ';
        list += name;
    }
    ShowSearchStatus(wxString());
    ScriptEditor->AutoCompSetIgnoreCase(false);
    ScriptEditor->AutoCompSetSeparator(' ');
    // A single candidate is still shown, so the user sees what will be put in.
    ScriptEditor->AutoCompSetChooseSingle(false);
    ScriptEditor->AutoCompShow(static_cast<int>(prefix.size()), wxString::FromUTF8(list));
}

// A chosen name gets its tip, just as typing its last letter would show it.
void MainFrame::OnCompletionChosen(wxStyledTextEvent& event) {
    const wxString name = event.GetText();
    const int end = ScriptEditor->GetCurrentPos();
    if (name.empty() || end <= 0)
        return;
    ShowCommandInfo(end - 1, name.utf8_str());
}
