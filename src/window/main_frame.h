#pragma once

#include <wx/cmndata.h>
#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/stc/stc.h>

#include <memory>
#include <string>
#include <string_view>

#include "reference/command_database.h"
#include "window/callback_timer.h"
#include "window/part_handlers.h"
#include "window/startup_values.h"

class ExchangeGuard;
class LinkTrace;
class ScriptCheckView;
class FindController;
class RecentScripts;
class ScriptEditLock;
class SerialPort;
struct DeviceFailure;
struct ReplyLine;
struct SearchOptions;
class wxMTB;
class wxSplitterWindow;
struct InstrumentIdentity;
struct ProgramSettings;
class wxHtmlHelpController;

// The program's one main window: tool bar, script editor, output pane, status bar
// and menus. Every user command arrives here and is handed to its handler.
class MainFrame : public wxFrame {
  public:
    // `values`: what start-up decided (the data files, the look, the trace, the print
    // dialog); the window keeps its own copy. `settings`: the program's settings record,
    // which the window reads, fills from the settings files and edits through the settings
    // dialog; it must outlive the window.
    MainFrame(const StartupValues& values, ProgramSettings& settings, const wxString& title,
              const wxPoint& pos, const wxSize& size);
    ~MainFrame() override;

    // Writes one message to the output pane; error messages begin with "!".
    void AppendState(const wxString& text);

    // Documents
    // True when the document may be replaced: it has no unsaved changes, or the user
    // saved them or chose to discard them.
    bool ConfirmDiscard();
    // Save (or, with askForName, Save As); false when nothing was written.
    bool SaveScript(bool askForName);
    void UpdateTitle();
    // Loads a script file as the document, without asking; on failure tells the
    // user why and keeps the document.
    bool OpenScript(const wxString& path);
    // Lines typed from now on end as the first line of `text` does (CR LF when it has none).
    void FollowLineEnds(std::string_view text);

    // Editor
    void ApplyEditorSettings();
    void ShowCommandInfo(int position, const char* command);
    bool LoadCommandList();

    // Printing; false when the printer or the preview failed.
    bool PrintScript();
    bool PreviewScript();

    // Keyboard: the editor is where typing goes, and the menus' keys work from anywhere.
    void FocusEditor();
    // `window` (the splash screen) holds the keyboard while it is up; when it goes,
    // the keyboard comes back to the editor instead of going nowhere.
    void TakeFocusBackFrom(wxWindow* window);

    // Find and replace; Replace All is one undo step. Returns how many were replaced.
    size_t ReplaceAll(const wxString& pattern, const wxString& replacement,
                      const SearchOptions& options);

    // Instrument link
    int OpenConnection(const ProgramSettings& settings);
    int CloseConnection();
    int IdentifyInstrument(wxString& message);
    // False when no identity could be read; `reply` then says what came instead.
    bool QueryIdentity(InstrumentIdentity& identity, ReplyLine& reply);
    void ShowConnectionState(bool connected);
    void EnableTransferTools(bool enabled);

    // The document's file name: "unnamed", in the user's language, until it has one.
    const wxString& FileName() const { return fileName; }

  private:
    // Tests and benchmarks reach the parts below through this, and nothing else does.
    friend class MainFrameTestAccess;

    const StartupValues values;
    ProgramSettings& programSettings;
    // The printer choices of the print dialog, kept from one print command to the next.
    wxPrintData PrintSettings;

    wxMTB* toolBar = nullptr;
    wxStyledTextCtrl* ScriptEditor = nullptr;
    wxStyledTextCtrl* StatePane = nullptr;
    CommandDatabase database;
    wxString fileName;
    std::unique_ptr<wxHtmlHelpController> help;

    std::unique_ptr<SerialPort> serialPort;
    std::string settingsFile;  // orvex.ini as chosen at start: read then, written at close

    // The command tip shown last (position -1: none yet).
    int lastTipPosition = -1;
    wxString lastTipText;

    void BuildMenus();
    void CreateScriptEditor(wxWindow* parent, wxSizer* sizer);
    void CreateStatePane(wxWindow* parent, wxSizer* sizer);
    // The sash between editor and output pane, at the pane height the user left it at.
    void SplitEditorAndPane(wxWindow* editorArea);
    void RestorePlacement();
    void KeepPlacement();
    wxSplitterWindow* splitter = nullptr;
    wxWindow* paneArea = nullptr;  // the output pane with its title
    void StyleScripts(wxStyledTextCtrl* editor, int styledEnd, int position);
    void StyleStatePane(int position);
    void FitLineNumberMargin();
    int lineNumberDigits = 0;  // digits the line-number margin was last fitted to
    int lineNumberZoom = 0;    // the zoom it was fitted at
    int lineNumberWidth = 0;   // and the width it was given
    bool SaveDocument(const wxString& path);

    // Find and replace, go to line, completion, recent scripts
    void BuildComfortMenus(wxMenu* file, wxMenu* edit);
    void ShowSearchStatus(const wxString& text);
    // The connection line in the status bar's first field, which grows to hold it whole.
    void ShowConnectionLine(const wxString& text);
    void CreateStatusFields();
    void ShowCaretPosition();
    std::unique_ptr<FindController> find;
    std::unique_ptr<RecentScripts> recent;

    // The script check as you type: marks, counts, F8 / Shift+F8, the list before a send.
    std::unique_ptr<ScriptCheckView> check;
    void CreateScriptCheck();
    void BuildCheckMenu(wxMenu* edit);
    void ShowCheckCounts(const wxString& text);
    void ListFindingsBeforeSend();

    // What went over the line while connected (the last MiB), shown by View > Link Trace.
    std::unique_ptr<LinkTrace> trace;
    wxMenu* BuildViewMenu();
    void OnLinkTrace();

    // An exchange with the instrument lets the GUI run while it waits; the guard keeps a
    // second command off the port and the window alive until the exchange ends.
    std::unique_ptr<ExchangeGuard> exchange;
    // The script cannot change while it travels to or from the instrument.
    std::unique_ptr<ScriptEditLock> editLock;
    bool CheckConnected();
    void ReportCancelledSend(const std::string& command, size_t written);
    void ShowCannotOpen();
    void ReportDisconnected();
    // A line that hung up or failed closes the connection and says so.
    void LoseConnection(const DeviceFailure& failure);
    void OnLineWatch();
    CallbackTimer lineWatch{[this] { OnLineWatch(); }};
    // After a pulled adapter: the port to reconnect when it is plugged in again.
    void AwaitAdapterReturn();
    void ForgetAdapterReturn();
    void OnAdapterReturnWatch();
    std::string pulledPort;
    CallbackTimer returnWatch{[this] { OnAdapterReturnWatch(); }};

    // What the title shows now, so that it is only set when that changes.
    wxString titleName;
    bool titleChanged = false;
    bool titleShown = false;

    void OnExit(wxCommandEvent& event);
    void OnOpenCom(wxCommandEvent& event);
    void OnToggleConnection(wxCommandEvent& event);
    void OnCloseCom(wxCommandEvent& event);
    void OnNew(wxCommandEvent& event);
    void OnOpenFile(wxCommandEvent& event);
    void OnSaveFile(wxCommandEvent& event);
    void PrintScript(wxCommandEvent& event);
    void PreviewScript(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnRedo(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnReceiveScript(wxCommandEvent& event);
    void OnSendScript(wxCommandEvent& event);
    void OnClearState(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnProgramSetup(wxCommandEvent& event);
    void OnStyleNeeded(wxStyledTextEvent& event);
    void SetUpKeyboard();
    void OnActivate(wxActivateEvent& event);
    // Gives the window the keyboard back once its modal dialogs have gone.
    std::unique_ptr<wxModalDialogHook> dialogFocus;
    void OnCloseWindow(wxCloseEvent& event);
    void AcceptDroppedScripts();
    void OnDropFiles(wxDropFilesEvent& event);
    void OnFind(wxCommandEvent& event);
    void OnReplace(wxCommandEvent& event);
    void OnFindNext(wxCommandEvent& event);
    void OnFindPrevious(wxCommandEvent& event);
    void OnFindDialog(wxFindDialogEvent& event);
    void OnFindDialogClose(wxFindDialogEvent& event);
    void OnGoToLine(wxCommandEvent& event);
    void OnCompleteCommand(wxCommandEvent& event);
    void OnCompletionChosen(wxStyledTextEvent& event);
    void OnRecentScript(wxCommandEvent& event);

    // The handlers bound to the window's parts, unbound before anything of the window
    // goes: the last member, so the first to be destroyed.
    PartHandlers parts;

    wxDECLARE_EVENT_TABLE();
};
