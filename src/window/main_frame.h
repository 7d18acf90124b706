#pragma once

#include <wx/frame.h>

#include <memory>
#include <string>
#include <string_view>

#include "reference/command_database.h"
#include "window/part_handlers.h"
#include "window/startup_values.h"

class FindController;
class FramePlacement;
class InstrumentSession;
class KeyboardRoute;
class OutputPane;
class ProgramHelp;
class ScriptCheckView;
class ScriptDocument;
class ScriptEditLock;
class ScriptPrinter;
class ScriptTransfer;
class ScriptView;
class StatusFields;
class wxCloseEvent;
class wxMTB;
struct InstrumentIdentity;
struct ProgramSettings;
struct ReplyLine;
struct SearchOptions;

// The program's one main window. It builds the window from its parts (tool bar, script
// view, output pane, status fields, menus), routes every command to the part that carries
// it out, and decides whether the window may close. The methods below are the window's
// entry points for start-up and for the settings dialog; each hands on to its part.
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
    // The document's file name: "unnamed", in the user's language, until it has one.
    const wxString& FileName() const;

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

    // Instrument link: 1 opened (identified or not), 0 the port cannot be opened.
    int OpenConnection(const ProgramSettings& settings);
    int CloseConnection();
    // 1 identified, 0 refused (`message` says why), -1 no instrument answered.
    int IdentifyInstrument(wxString& message);
    // False when no identity could be read; `reply` then says what came instead.
    bool QueryIdentity(InstrumentIdentity& identity, ReplyLine& reply);
    void ShowConnectionState(bool connected);
    void EnableTransferTools(bool enabled);

  private:
    // Tests and benchmarks reach the parts below through this, and nothing else does.
    friend class MainFrameTestAccess;

    // Binds each command of the menus and the tool bar to the part that carries it out.
    void RouteCommands();
    void OnProgramSetup();
    void OnCloseWindow(wxCloseEvent& event);

    const StartupValues values;
    ProgramSettings& programSettings;
    std::string settingsFile;  // orvex.ini as chosen at start: read then, written at close
    CommandDatabase database;

    wxMTB* toolBar = nullptr;
    std::unique_ptr<ProgramHelp> help;
    std::unique_ptr<FramePlacement> placement;
    std::unique_ptr<ScriptView> view;
    std::unique_ptr<FindController> find;
    std::unique_ptr<OutputPane> pane;
    std::unique_ptr<StatusFields> status;
    // The script cannot change while it travels to or from the instrument.
    std::unique_ptr<ScriptEditLock> editLock;
    // The script check as you type: marks, counts, F8 / Shift+F8, the list before a send.
    std::unique_ptr<ScriptCheckView> check;
    std::unique_ptr<ScriptDocument> document;
    std::unique_ptr<KeyboardRoute> keyboard;
    std::unique_ptr<ScriptPrinter> printer;
    std::unique_ptr<InstrumentSession> session;
    std::unique_ptr<ScriptTransfer> transfer;

    // The handlers bound to the window's parts, unbound before anything of the window
    // goes: the last member, so the first to be destroyed.
    PartHandlers parts;
};
