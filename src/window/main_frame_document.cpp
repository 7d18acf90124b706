// The script document: New, Open, Save, the unsaved-changes question and the title.
#include <wx/msgdlg.h>
#include <wx/scopeguard.h>

#include <optional>

#include "settings/program_settings.h"
#include "text/file_io.h"
#include "text/line_ends.h"
#include "text/script_file.h"
#include "window/command_ids.h"
#include "window/editor_text.h"
#include "window/file_prompt.h"
#include "window/main_frame.h"
#include "window/path_text.h"
#include "window/recent_scripts.h"
#include "window/script_edit_lock.h"
#include "window/script_notes.h"

namespace {

// The system's reasons come translated already; our own few are looked up here.
wxString FromSystem(const std::string& text) {
    return wxGetTranslation(wxString(text.c_str(), wxConvLocal));
}

// Typed line breaks end the way the script's lines already do, so a script never comes
// out with two kinds of line end; one without any types CR LF, as a new script does.
int LineEndModeFor(std::optional<LineEnd> scriptLineEnd) {
    return scriptLineEnd == LineEnd::Lf ? wxSTC_EOL_LF : wxSTC_EOL_CRLF;
}

wxString DescribeCharacter(char32_t cp) {
    wxString shown;
    if (cp >= 0x20 && cp != 0xFFFD)
        shown << "\"" << wxUniChar(static_cast<unsigned>(cp)) << "\" ";
    return shown + wxString::Format("(U+%04X)", static_cast<unsigned>(cp));
}

}  // namespace

bool MainFrame::ConfirmDiscard() {
    if (!ScriptEditor->GetModify())
        return true;
    wxMessageDialog question(this,
                             _("You have unsaved changes!\nDo you want to save them before "
                               "you go on?"),
                             _("Unsaved Changes!"),
                             wxYES_NO | wxCANCEL | wxYES_DEFAULT | wxICON_NONE);
    // Yes saves, No lets the changes go; Escape and the close box answer Cancel.
    question.SetYesNoCancelLabels(_("&Save"), _("&Discard"), _("&Cancel"));
    switch (question.ShowModal()) {
        case wxID_YES:
            // The command goes on only when the script really was saved: a cancelled
            // name prompt or a failed write keeps the document and stops it.
            return SaveScript(false);
        case wxID_NO:
            return true;
        default:
            return false;
    }
}

void MainFrame::UpdateTitle() {
    // The title is set only when what it shows changes.
    const bool changed = ScriptEditor->GetModify();
    if (titleShown && changed == titleChanged && fileName == titleName)
        return;
    const wxString mark = changed ? _("[changed]") : wxString();
    SetTitle(wxString::Format("%s %s - Orvex", fileName, mark));
    titleName = fileName;
    titleChanged = changed;
    titleShown = true;
}

void MainFrame::OnNew(wxCommandEvent&) {
    wxON_BLOCK_EXIT_THIS0(MainFrame::FocusEditor);  // also when the command stops early
    if (!editLock->AllowsChange() || !ConfirmDiscard())
        return;
    ScriptEditor->ClearAll();  // the undo history stays: Undo brings the old text back
    ScriptEditor->SetEOLMode(LineEndModeFor(std::nullopt));
    ScriptEditor->SetSavePoint();
    fileName = _("unnamed");
    UpdateTitle();
}

void MainFrame::FollowLineEnds(std::string_view text) {
    ScriptEditor->SetEOLMode(LineEndModeFor(FirstLineEnd(text)));
}

void MainFrame::OnOpenFile(wxCommandEvent&) {
    wxON_BLOCK_EXIT_THIS0(MainFrame::FocusEditor);  // also when the command stops early
    if (!editLock->AllowsChange() || !ConfirmDiscard())
        return;
    const auto path = PromptForFile(
        this, {false, _("Open file dialog"), ".", WithAllFilesFilter(_("files (*.scp)|*.scp"))});
    if (path)
        OpenScript(*path);
}

bool MainFrame::OpenScript(const wxString& path) {
    if (!editLock->AllowsChange())
        return false;
    std::string bytes, error;
    if (!ReadWholeFile(PathBytes(path), bytes, error)) {
        // Nothing was read, so the document stays as it was.
        wxMessageBox(wxString::Format(_("Cannot open the file %s:\n%s"), path, FromSystem(error)),
                     _("Open failed"), wxOK | wxICON_ERROR, this);
        return false;
    }
    const std::string text = ScriptTextFromFile(bytes);
    ReplaceEditorText(ScriptEditor, text);
    FollowLineEnds(text);
    fileName = path;
    ScriptEditor->SetSavePoint();
    ScriptEditor->GotoPos(0);
    UpdateTitle();
    recent->Remember(path);
    // The file opened whole; what the instrument could not take is said at once, not
    // first when the script is sent.
    AppendState(OpenedScriptNotes(path, text));
    return true;
}

void MainFrame::OnSaveFile(wxCommandEvent& event) {
    wxON_BLOCK_EXIT_THIS0(MainFrame::FocusEditor);  // also when the command stops early
    SaveScript(event.GetId() == ID_SAVE_AS_FILE);
}

bool MainFrame::SaveScript(bool askForName) {
    // A document that was never opened or saved has no file yet: Save asks for one
    // instead of writing "unnamed" into the working directory.
    const bool needsName = askForName || fileName.empty() || fileName == _("unnamed");
    wxString path = fileName;
    if (needsName) {
        const auto chosen = PromptForFile(this, {true, _("Save file dialog"), wxString(),
                                                 WithAllFilesFilter(_(" files (*.scp)|*.scp"))});
        if (!chosen)
            return false;
        path = *chosen;
    }
    if (!SaveDocument(path))
        return false;
    fileName = path;
    ScriptEditor->SetSavePoint();
    UpdateTitle();
    recent->Remember(path);
    return true;
}

// Writes the editor's text to `path`; on failure tells the user why and keeps the
// document's unsaved state.
bool MainFrame::SaveDocument(const wxString& path) {
    std::string bytes;
    ScriptEncodeFailure failure;
    if (!ScriptFileFromText(EditorBytes(ScriptEditor), programSettings.eolMode, bytes, &failure)) {
        wxMessageBox(wxString::Format(_("The character %s in line %d cannot be stored in a script "
                                        "file (Windows-1252).\nThe file was not saved."),
                                      DescribeCharacter(failure.character.codePoint), failure.line),
                     _("Save failed"), wxOK | wxICON_ERROR, this);
        return false;
    }
    std::string error;
    if (!ReplaceFileContents(PathBytes(path), bytes, error)) {
        wxMessageBox(wxString::Format(_("Cannot save the file %s:\n%s"), path, FromSystem(error)),
                     _("Save failed"), wxOK | wxICON_ERROR, this);
        return false;
    }
    return true;
}
