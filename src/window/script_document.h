#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class PartHandlers;
class RecentScripts;
class ScriptEditLock;
class wxFrame;
class wxMenu;
class wxStyledTextCtrl;
struct ProgramSettings;

// The script as a document: its file name and the window's title, New, Open, Save and
// Save As, the unsaved-changes question, the line ends typed lines get, the recent
// scripts and files dropped on the window. The editor holds its text.
class ScriptDocument {
  public:
    using Report = std::function<void(const wxString&)>;
    // `report` writes to the output pane. Nothing that would change the script runs while
    // `lock` holds it.
    ScriptDocument(wxFrame& frame, wxStyledTextCtrl* editor, const ProgramSettings& settings,
                   ScriptEditLock& lock, Report report, PartHandlers& handlers);
    ~ScriptDocument();
    ScriptDocument(const ScriptDocument&) = delete;
    ScriptDocument& operator=(const ScriptDocument&) = delete;

    // "unnamed", in the user's language, until the document has a file.
    const wxString& Name() const { return fileName; }
    // The recent scripts' items go into `fileMenu`, which must hold Exit.
    void ShowRecentIn(wxMenu* fileMenu);
    // Files dropped on the window, on the editor or on `pane` open as the document.
    void AcceptDrops(wxStyledTextCtrl* pane);

    // True when the document may be replaced: no unsaved changes, or the user saved them
    // or chose to let them go.
    bool ConfirmDiscard();
    // Save (or, with askForName, Save As); false when nothing was written.
    bool Save(bool askForName);
    // Loads a script file without asking; on failure tells the user why and keeps the
    // document.
    bool Open(const wxString& path);
    // A script that came from the instrument: the document, unnamed and unchanged.
    void TakeReceived(const std::string& text);
    void UpdateTitle();
    // Lines typed from now on end as the first line of `text` does (CR LF when it has none).
    void FollowLineEnds(std::string_view text);

    // The File menu's commands; the keyboard goes back to the editor after each.
    void NewCommand();
    void OpenCommand();
    void SaveCommand(bool askForName);
    void OpenRecentCommand(int id);

  private:
    friend class MainFrameTestAccess;

    // `text` as the document's whole text, unchanged, under `name`.
    void Take(const std::string& text, const wxString& name);
    bool Write(const wxString& path);

    wxFrame& frame;
    wxStyledTextCtrl* editor;
    const ProgramSettings& settings;
    ScriptEditLock& lock;
    Report report;
    PartHandlers& handlers;
    std::unique_ptr<RecentScripts> recent;
    wxString fileName;

    // What the title shows now, so that it is only set when that changes.
    wxString titleName;
    bool titleChanged = false;
    bool titleShown = false;
};
