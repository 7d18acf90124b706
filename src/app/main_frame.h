#pragma once

#include <wx/frame.h>
#include <wx/stc/stc.h>

#include "reference/command_database.h"

class wxMTB;
class wxHtmlHelpController;

// The program's one main window: tool bar, script editor, output pane, status bar
// and menus. Every user command arrives here and is handed to its handler.
class MainFrame : public wxFrame {
  public:
    MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size);
    ~MainFrame() override;

    // Writes one message to the output pane; error messages begin with "!".
    void AppendState(const wxString& text);

    // Documents
    bool ConfirmDiscard();
    void UpdateTitle();

    // Editor
    void ApplyEditorSettings();
    void ShowCommandInfo(int position, const char* command);
    bool LoadCommandList();

    // Printing; false when the printer or the preview failed.
    bool PrintScript();
    bool PreviewScript();

    wxMTB* toolBar = nullptr;
    wxStyledTextCtrl* ScriptEditor = nullptr;
    wxStyledTextCtrl* StatePane = nullptr;
    CommandDatabase database;
    wxString fileName;
    wxHtmlHelpController* help = nullptr;

    // The command tip shown last (position -1: none yet).
    int lastTipPosition = -1;
    wxString lastTipText;

  private:
    void BuildMenus();
    void CreateScriptEditor(wxSizer* sizer);
    void CreateStatePane(wxSizer* sizer);
    void StyleScripts(wxStyledTextCtrl* editor, int styledEnd, int position);
    void StyleStatePane(int position);
    bool SaveDocument(const wxString& path);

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
    void OnOutBar(wxCommandEvent& event);
    void OnKeyHook(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    wxDECLARE_EVENT_TABLE();
};
