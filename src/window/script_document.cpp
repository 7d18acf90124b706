#include "window/script_document.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/stc/stc.h>

#include <algorithm>
#include <optional>

#include "settings/program_settings.h"
#include "text/file_io.h"
#include "text/line_ends.h"
#include "text/script_file.h"
#include "widgets/file_drop_redirect.h"
#include "window/editor_text.h"
#include "window/file_prompt.h"
#include "window/part_handlers.h"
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

// The keyboard goes back to the editor when a command ends, also when it stops early.
class FocusBack {
  public:
    explicit FocusBack(wxWindow* editor) : editor(editor) {}
    ~FocusBack() { editor->SetFocus(); }
    FocusBack(const FocusBack&) = delete;
    FocusBack& operator=(const FocusBack&) = delete;

  private:
    wxWindow* editor;
};

}  // namespace

ScriptDocument::ScriptDocument(wxFrame& frame, wxStyledTextCtrl* editor,
                               const ProgramSettings& settings, ScriptEditLock& lock, Report report,
                               PartHandlers& handlers)
    : frame(frame),
      editor(editor),
      settings(settings),
      lock(lock),
      report(std::move(report)),
      handlers(handlers),
      recent(std::make_unique<RecentScripts>()),
      fileName(_("unnamed")) {
    // Undo back to the saved text takes the "[changed]" mark away again, and leaving it
    // puts the mark up at once.
    for (const auto type : {wxEVT_STC_SAVEPOINTREACHED, wxEVT_STC_SAVEPOINTLEFT}) {
        handlers.Bind(editor, type, [this](wxStyledTextEvent& event) {
            event.Skip();
            UpdateTitle();
        });
    }
}

ScriptDocument::~ScriptDocument() = default;

void ScriptDocument::ShowRecentIn(wxMenu* fileMenu) {
    recent->ShowIn(fileMenu);
}

bool ScriptDocument::ConfirmDiscard() {
    if (!editor->GetModify())
        return true;
    wxMessageDialog question(&frame,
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
            return Save(false);
        case wxID_NO:
            return true;
        default:
            return false;
    }
}

void ScriptDocument::UpdateTitle() {
    // The title is set only when what it shows changes.
    const bool changed = editor->GetModify();
    if (titleShown && changed == titleChanged && fileName == titleName)
        return;
    const wxString mark = changed ? _("[changed]") : wxString();
    frame.SetTitle(wxString::Format("%s %s - Orvex", fileName, mark));
    titleName = fileName;
    titleChanged = changed;
    titleShown = true;
}

void ScriptDocument::NewCommand() {
    const FocusBack focusBack(editor);  // also when the command stops early
    if (!lock.AllowsChange() || !ConfirmDiscard())
        return;
    editor->ClearAll();  // the undo history stays: Undo brings the old text back
    editor->SetEOLMode(LineEndModeFor(std::nullopt));
    editor->SetSavePoint();
    fileName = _("unnamed");
    UpdateTitle();
}

void ScriptDocument::FollowLineEnds(std::string_view text) {
    editor->SetEOLMode(LineEndModeFor(FirstLineEnd(text)));
}

void ScriptDocument::OpenCommand() {
    const FocusBack focusBack(editor);  // also when the command stops early
    if (!lock.AllowsChange() || !ConfirmDiscard())
        return;
    const auto path = PromptForFile(
        &frame, {false, _("Open file dialog"), ".", WithAllFilesFilter(_("files (*.scp)|*.scp"))});
    if (path)
        Open(*path);
}

bool ScriptDocument::Open(const wxString& path) {
    if (!lock.AllowsChange())
        return false;
    std::string bytes, error;
    if (!ReadWholeFile(PathBytes(path), bytes, error)) {
        // Nothing was read, so the document stays as it was.
        wxMessageBox(wxString::Format(_("Cannot open the file %s:\n%s"), path, FromSystem(error)),
                     _("Open failed"), wxOK | wxICON_ERROR, &frame);
        return false;
    }
    const std::string text = ScriptTextFromFile(bytes);
    Take(text, path);
    recent->Remember(path);
    // The file opened whole; what the instrument could not take is said at once, not
    // first when the script is sent.
    report(OpenedScriptNotes(path, text));
    return true;
}

void ScriptDocument::SaveCommand(bool askForName) {
    const FocusBack focusBack(editor);  // also when the command stops early
    Save(askForName);
}

bool ScriptDocument::Save(bool askForName) {
    // A document that was never opened or saved has no file yet: Save asks for one
    // instead of writing "unnamed" into the working directory.
    const bool needsName = askForName || fileName.empty() || fileName == _("unnamed");
    wxString path = fileName;
    if (needsName) {
        const auto chosen = PromptForFile(&frame, {true, _("Save file dialog"), wxString(),
                                                   WithAllFilesFilter(_(" files (*.scp)|*.scp"))});
        if (!chosen)
            return false;
        path = *chosen;
    }
    if (!Write(path))
        return false;
    fileName = path;
    editor->SetSavePoint();
    UpdateTitle();
    recent->Remember(path);
    return true;
}

// Writes the editor's text to `path`; on failure tells the user why and keeps the
// document's unsaved state.
bool ScriptDocument::Write(const wxString& path) {
    std::string bytes;
    ScriptEncodeFailure failure;
    if (!ScriptFileFromText(EditorBytes(editor), settings.eolMode, bytes, &failure)) {
        wxMessageBox(wxString::Format(_("The character %s in line %d cannot be stored in a script "
                                        "file (Windows-1252).\nThe file was not saved."),
                                      DescribeCharacter(failure.character.codePoint), failure.line),
                     _("Save failed"), wxOK | wxICON_ERROR, &frame);
        return false;
    }
    std::string error;
    if (!ReplaceFileContents(PathBytes(path), bytes, error)) {
        wxMessageBox(wxString::Format(_("Cannot save the file %s:\n%s"), path, FromSystem(error)),
                     _("Save failed"), wxOK | wxICON_ERROR, &frame);
        return false;
    }
    return true;
}

void ScriptDocument::TakeReceived(const std::string& text) {
    Take(text, _("unnamed"));
}

void ScriptDocument::Take(const std::string& text, const wxString& name) {
    // The bytes go in whole, NUL bytes included, as one step that undo can take back.
    ReplaceEditorText(editor, text);
    FollowLineEnds(text);
    fileName = name;
    editor->SetSavePoint();
    editor->GotoPos(0);
    UpdateTitle();
}

// The File menu's numbered items open what they name.
void ScriptDocument::OpenRecentCommand(int id) {
    const FocusBack focusBack(editor);  // after the question or the report
    const wxString path = recent->PathOf(id);
    if (path.empty())
        return;
    if (!wxFileName::FileExists(path)) {
        recent->Forget(id);
        wxMessageBox(wxString::Format(_("The script %s no longer exists.\nIt was taken off the "
                                        "list of recent scripts."),
                                      path),
                     _("Recent scripts"), wxOK | wxICON_WARNING, &frame);
        return;
    }
    if (!ConfirmDiscard())
        return;
    Open(path);
}

// Script files dropped on the window, from a file manager or the desktop.
void ScriptDocument::AcceptDrops(wxStyledTextCtrl* pane) {
    frame.DragAcceptFiles(true);
    // The two text controls take drops of their own; files dropped on them are the
    // window's, as anywhere else on it.
    for (wxStyledTextCtrl* control : {editor, pane}) {
        control->SetDropTarget(new FileDropRedirect(control, [this](const wxArrayString& files) {
            wxDropFilesEvent event(wxEVT_DROP_FILES, static_cast<int>(files.size()),
                                   new wxString[files.size()]);  // the event deletes it
            std::copy(files.begin(), files.end(), event.GetFiles());
            event.SetEventObject(&frame);
            frame.ProcessWindowEvent(event);
        }));
    }
    handlers.Bind(&frame, wxEVT_DROP_FILES, [this](wxDropFilesEvent& event) {
        if (event.GetNumberOfFiles() < 1)
            return;
        const wxArrayString files(static_cast<size_t>(event.GetNumberOfFiles()), event.GetFiles());
        // The drop finishes first: a question asked inside it would keep the file manager
        // waiting for its answer.
        frame.CallAfter([this, files] {
            if (!ConfirmDiscard())
                return;
            // The editor holds one script at a time; the user should know the rest were left.
            if (Open(files[0]) && files.size() > 1)
                report(
                    wxString::Format(_("Only the first dropped file was opened: %s\n"), files[0]));
        });
    });
}
