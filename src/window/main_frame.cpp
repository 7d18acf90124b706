#include "window/main_frame.h"

#include <wx/cmndata.h>
#include <wx/config.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "link/link_trace.h"
#include "link/serial_port.h"
#include "settings/program_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_place.h"
#include "widgets/mtb.h"
#include "window/command_ids.h"
#include "window/config_store.h"
#include "window/exchange_guard.h"
#include "window/find_controller.h"
#include "window/main_tool_bar.h"
#include "window/program_icons.h"
#include "window/recent_scripts.h"
#include "window/script_check_view.h"
#include "window/script_edit_lock.h"

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(ID_EXIT, MainFrame::OnExit)
    EVT_MENU(ID_OPEN_COM, MainFrame::OnOpenCom)
    EVT_MENU(ID_TOGGLE_CONNECTION, MainFrame::OnToggleConnection)
    EVT_MENU(ID_CLOSE_COM, MainFrame::OnCloseCom)
    EVT_MENU(ID_OPEN_FILE, MainFrame::OnOpenFile)
    EVT_MENU(ID_SAVE_FILE, MainFrame::OnSaveFile)
    EVT_MENU(ID_SAVE_AS_FILE, MainFrame::OnSaveFile)
    EVT_MENU(ID_PRINT, MainFrame::PrintScript)
    EVT_MENU(ID_PAGE_VIEW, MainFrame::PreviewScript)
    EVT_MENU(ID_UNDO, MainFrame::OnUndo)
    EVT_MENU(ID_REDO, MainFrame::OnRedo)
    EVT_MENU(ID_CUT, MainFrame::OnCut)
    EVT_MENU(ID_COPY, MainFrame::OnCopy)
    EVT_MENU(ID_PASTE, MainFrame::OnPaste)
    EVT_MENU(ID_RECEIVE_SCRIPT, MainFrame::OnReceiveScript)
    EVT_MENU(ID_SEND_SCRIPT, MainFrame::OnSendScript)
    EVT_MENU(ID_CLEAR_STATE, MainFrame::OnClearState)
    EVT_MENU(ID_ABOUT, MainFrame::OnAbout)
    EVT_MENU(ID_HELP, MainFrame::OnHelp)
    EVT_MENU(ID_NEW, MainFrame::OnNew)
    EVT_MENU(ID_PROGRAM_SETUP, MainFrame::OnProgramSetup)
    EVT_STC_STYLENEEDED(wxID_ANY, MainFrame::OnStyleNeeded)
    EVT_CLOSE(MainFrame::OnCloseWindow)
    EVT_DROP_FILES(MainFrame::OnDropFiles)
    EVT_MENU(ID_FIND, MainFrame::OnFind)
    EVT_MENU(ID_FIND_NEXT, MainFrame::OnFindNext)
    EVT_MENU(ID_FIND_PREVIOUS, MainFrame::OnFindPrevious)
    EVT_MENU(ID_REPLACE, MainFrame::OnReplace)
    EVT_FIND(wxID_ANY, MainFrame::OnFindDialog)
    EVT_FIND_NEXT(wxID_ANY, MainFrame::OnFindDialog)
    EVT_FIND_REPLACE(wxID_ANY, MainFrame::OnFindDialog)
    EVT_FIND_REPLACE_ALL(wxID_ANY, MainFrame::OnFindDialog)
    EVT_FIND_CLOSE(wxID_ANY, MainFrame::OnFindDialogClose)
    EVT_MENU(ID_GO_TO_LINE, MainFrame::OnGoToLine)
    EVT_MENU(ID_COMPLETE_COMMAND, MainFrame::OnCompleteCommand)
    EVT_STC_AUTOCOMP_COMPLETED(ID_SCRIPT_EDITOR, MainFrame::OnCompletionChosen)
    EVT_MENU_RANGE(ID_RECENT_SCRIPT_FIRST, ID_RECENT_SCRIPT_LAST, MainFrame::OnRecentScript)
wxEND_EVENT_TABLE()
// clang-format on

MainFrame::MainFrame(const StartupValues& values, ProgramSettings& settings, const wxString& title,
                     const wxPoint& pos, const wxSize& size)
    : values(values),
      programSettings(settings),
      database(""),
      recent(std::make_unique<RecentScripts>()),
      trace(std::make_unique<LinkTrace>()) {
    Create(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame");
    wxFileSystem::AddHandler(new wxZipFSHandler);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    SetIcons(ProgramIcons());
    fileName = _("unnamed");
    wxConfigBase::Get();

    help = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE);
    {
        // A missing help book shows up when help is asked for, not at start-up.
        wxLogNull quiet;
        help->AddBook(wxFileName(values.helpBookPath), false);
    }

    BuildMenus();

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    toolBar = new wxMTB(this, wxID_ANY, wxDefaultPosition, wxSize(640, 36));
    FillMainToolBar(toolBar, values.gradientLook);
    sizer->Add(toolBar, 0, wxEXPAND | wxALL, 0);
    sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                "message"),
               0, wxEXPAND | wxALL, 1);
    // The editor above, the output pane with its title below; the user drags the sash
    // between them to read more messages, and the editor takes what the window gains.
    splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxSP_3DSASH | wxSP_LIVE_UPDATE, "splitter");
    auto* editorArea = new wxPanel(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL | wxNO_BORDER, "editor_area");
    auto* editorSizer = new wxBoxSizer(wxVERTICAL);
    CreateScriptEditor(editorArea, editorSizer);
    editorArea->SetSizer(editorSizer);
    find = std::make_unique<FindController>(
        this, ScriptEditor, [this](const wxString& text) { AppendState(text); },
        [this](const wxString& text) { ShowSearchStatus(text); });
    paneArea = new wxPanel(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxTAB_TRAVERSAL | wxNO_BORDER, "pane_area");
    auto* paneSizer = new wxBoxSizer(wxVERTICAL);
    paneSizer->Add(new wxStaticLine(paneArea, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxLI_HORIZONTAL, "message"),
                   0, wxEXPAND | wxALL, 1);
    paneSizer->Add(new wxStaticText(paneArea, wxID_ANY, _("Script and connection state"),
                                    wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE, "message"),
                   0, wxEXPAND | wxALL, 1);
    CreateStatePane(paneArea, paneSizer);
    paneArea->SetSizer(paneSizer);
    SplitEditorAndPane(editorArea);
    sizer->Add(splitter, 1, wxEXPAND | wxALL, 0);
    SetUpKeyboard();

    CreateStatusFields();
    editLock = std::make_unique<ScriptEditLock>(
        ScriptEditor, [this](const wxString& text) { ShowSearchStatus(text); });
    CreateScriptCheck();

    SetAutoLayout(true);
    SetSizer(sizer);
    RestorePlacement();

    settingsFile = SettingsFilePath();
    ReadSettingsFile(programSettings, settingsFile);
    // The editor settings and the firmware check come from the toolkit's configuration.
    LoadKeptSettings(ConfigStore(), programSettings);
    ApplyEditorSettings();

    serialPort = std::make_unique<SerialPort>();
    serialPort->SetTrace(trace.get());
    exchange =
        std::make_unique<ExchangeGuard>(*this, [this](const wxString& text) { AppendState(text); });
    ShowConnectionState(false);

    database.Open(std::string(values.databasePath.utf8_str()));
    LoadCommandList();

    UpdateTitle();
    AcceptDroppedScripts();
}

MainFrame::~MainFrame() {
    check.reset();  // its timer must not fire into a window being taken apart
    KeepPlacement();
    lineWatch.Stop();
    // Released here rather than with the members: the line closes before the database,
    // and the help window goes while the frame still stands.
    serialPort.reset();
    database.Close();
    help.reset();
    delete wxConfigBase::Set(nullptr);
}

void MainFrame::BuildMenus() {
    auto* file = new wxMenu;
    file->Append(ID_OPEN_COM, _("&Open COM"));
    file->Append(ID_CLOSE_COM, _("&Close COM"));
    file->Append(ID_NEW, _("&New\tCtrl-N"));
    file->Append(ID_OPEN_FILE, _("Open &File\tCtrl-O"));
    file->Append(ID_SAVE_FILE, _("&Save File\tCtrl-S"));
    file->Append(ID_SAVE_AS_FILE, _("&Save As File"));
    file->AppendSeparator();
    file->Append(ID_PRINT, _("&Print\tCtrl-P"));
    file->Append(ID_PAGE_VIEW, _("Page&view"));
    file->AppendSeparator();
    file->Append(ID_EXIT, _("E&xit\tAlt-F4"));

    auto* edit = new wxMenu;
    edit->Append(ID_UNDO, _("&Undo\tCtrl-Z"));
    edit->Append(ID_REDO, _("&Redo\tCtrl-Y"));
    edit->AppendSeparator();
    edit->Append(ID_CUT, _("Cu&t\tCtrl-X"));
    edit->Append(ID_COPY, _("&Copy\tCtrl-C"));
    edit->Append(ID_PASTE, _("&Paste\tCtrl-V"));

    auto* sync = new wxMenu;
    sync->Append(ID_SEND_SCRIPT, _("&Send Script\tCtrl-G"));
    sync->Append(ID_RECEIVE_SCRIPT, _("&Receive Script\tCtrl-L"));
    sync->Append(ID_CLEAR_STATE, _("&Clear State\tCtrl-Shift-C"));

    auto* preferences = new wxMenu;
    preferences->Append(ID_PROGRAM_SETUP, _("&Program Setup"));

    auto* helpMenu = new wxMenu;
    helpMenu->Append(ID_HELP, _("Orvex &Help\tF1"));
    helpMenu->Append(ID_ABOUT, _("&About...\tCtrl-A"));

    BuildComfortMenus(file, edit);
    BuildCheckMenu(edit);

    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(edit, _("&Edit"));
    bar->Append(BuildViewMenu(), _("&View"));
    bar->Append(sync, _("&Sync"));
    bar->Append(preferences, _("Preferences"));
    bar->Append(helpMenu, _("&Help"));
    SetMenuBar(bar);
}

// The edit commands always act on the script editor, whichever control has the focus.
void MainFrame::OnUndo(wxCommandEvent&) {
    ScriptEditor->Undo();
}
void MainFrame::OnRedo(wxCommandEvent&) {
    ScriptEditor->Redo();
}
void MainFrame::OnCut(wxCommandEvent&) {
    ScriptEditor->Cut();
}
void MainFrame::OnCopy(wxCommandEvent&) {
    ScriptEditor->Copy();
}
void MainFrame::OnPaste(wxCommandEvent&) {
    ScriptEditor->Paste();
}

void MainFrame::OnExit(wxCommandEvent&) {
    Close(false);
}

void MainFrame::OnCloseWindow(wxCloseEvent& event) {
    if (exchange->DeferClose(event))
        return;
    if (event.CanVeto()) {
        if (!ConfirmDiscard()) {
            event.Veto();
            return;
        }
        CloseConnection();
        // A settings file that cannot be written must not keep the window open.
        SaveSettingsFile(programSettings, settingsFile);
    }
    event.Skip();
}
