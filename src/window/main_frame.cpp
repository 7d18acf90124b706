/*
 * Builds the main window and wires its parts together. The order of construction matters: commands
 * are bound first, then come the tool bar, the splitter with the editor area and the output pane,
 * the status fields, edit lock, check view and document, the menu bar, and the keyboard route,
 * which reads the menu bar's keys. Settings are then read and applied before the printer, the
 * instrument session and the transfer are made and the command database is opened. Most public
 * methods hand on to one part, the handlers on parts are bound through the `parts` member, and the
 * destructor releases several parts in a set order.
 */
#include "window/main_frame.h"

#include <wx/config.h>
#include <wx/filesys.h>
#include <wx/fs_zip.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statline.h>
#include <wx/stc/stc.h>

#include <functional>
#include <utility>

#include "check/call_form.h"
#include "link/serial_port.h"
#include "printing/script_printer.h"
#include "settings/program_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_place.h"
#include "widgets/mtb.h"
#include "widgets/mtb_toggle.h"
#include "widgets/settings_dialog.h"
#include "window/command_ids.h"
#include "window/config_store.h"
#include "window/exchange_guard.h"
#include "window/find_controller.h"
#include "window/frame_placement.h"
#include "window/instrument_session.h"
#include "window/keyboard_route.h"
#include "window/link_trace_window.h"
#include "window/main_menus.h"
#include "window/main_tool_bar.h"
#include "window/output_pane.h"
#include "window/program_help.h"
#include "window/program_icons.h"
#include "window/script_check_view.h"
#include "window/script_document.h"
#include "window/script_edit_lock.h"
#include "window/script_transfer.h"
#include "window/script_view.h"
#include "window/status_fields.h"

MainFrame::MainFrame(const StartupValues& values, ProgramSettings& settings, const wxString& title,
                     const wxPoint& pos, const wxSize& size)
    : values(values), programSettings(settings), database("") {
    Create(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame");
    // Bound first: the parts' own looks at a command, bound later, run before it.
    RouteCommands();
    // Registers reading inside zip archives through wxFileSystem before the help is created.
    wxFileSystem::AddHandler(new wxZipFSHandler);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    SetIcons(ProgramIcons());
    // Creates the toolkit's global configuration object when there is none yet; the destructor
    // deletes it.
    wxConfigBase::Get();
    help = std::make_unique<ProgramHelp>(this, values.helpBookPath);
    // These look up pane and status only when called, so parts built before those can be handed
    // them.
    const auto report = [this](const wxString& text) { AppendState(text); };
    const auto showMessage = [this](const wxString& text) { status->ShowMessage(text); };

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    toolBar = new wxMTB(this, wxID_ANY, wxDefaultPosition, wxSize(640, 36));
    FillMainToolBar(toolBar, values.gradientLook);
    sizer->Add(toolBar, 0, wxEXPAND | wxALL, 0);
    sizer->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                "message"),
               0, wxEXPAND | wxALL, 1);
    // The editor above, the output pane with its title below; the user drags the sash
    // between them to read more messages, and the editor takes what the window gains.
    placement = std::make_unique<FramePlacement>(*this, parts);
    // The editor area is a child of the splitter, as the splitter's panes must be.
    auto* editorArea = new wxPanel(placement->Splitter(), wxID_ANY, wxDefaultPosition,
                                   wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "editor_area");
    auto* editorSizer = new wxBoxSizer(wxVERTICAL);
    view = std::make_unique<ScriptView>(*this, editorArea, editorSizer, database, programSettings,
                                        parts, showMessage);
    // The editor control belongs to the view; the other parts share the pointer.
    wxStyledTextCtrl* editor = view->Editor();
    editorArea->SetSizer(editorSizer);
    find = std::make_unique<FindController>(this, editor, report, showMessage);
    pane = std::make_unique<OutputPane>(placement->Splitter());
    placement->Split(editorArea, pane->Area());
    sizer->Add(placement->Splitter(), 1, wxEXPAND | wxALL, 0);

    status = std::make_unique<StatusFields>(*this, editor, parts);
    editLock = std::make_unique<ScriptEditLock>(editor, showMessage);
    check = std::make_unique<ScriptCheckView>(
        editor, [this](const wxString& text) { status->ShowCheckCounts(text); }, showMessage,
        [this] { return status->Message(); });
    check->FollowEditor(parts);
    document =
        std::make_unique<ScriptDocument>(*this, editor, programSettings, *editLock, report, parts);
    // The menu bar must be in place before the keyboard route is made, since it takes the menus'
    // keys from it.
    SetMenuBar(MakeMainMenuBar(*document));
    keyboard = std::make_unique<KeyboardRoute>(*this, editor, pane->Control(), parts);

    SetAutoLayout(true);
    SetSizer(sizer);
    // Restored after the sizer is set, so the saved placement applies to a laid-out window.
    placement->Restore();

    settingsFile = SettingsFilePath();
    ReadSettingsFile(programSettings, settingsFile);
    // The editor settings and the firmware check come from the toolkit's configuration.
    LoadKeptSettings(ConfigStore(), programSettings);
    // Applied after both sources are read, so the editor shows the loaded values.
    ApplyEditorSettings();

    printer =
        std::make_unique<ScriptPrinter>(this, editor, values.debugEnabled, values.showPrintDialog);
    session = std::make_unique<InstrumentSession>(
        *this, programSettings, report, [this](bool connected) { ShowConnectionState(connected); });
    transfer =
        std::make_unique<ScriptTransfer>(*this, *session, *document, editor, *editLock, report,
                                         [this, report] { check->ListFindings(report); });
    // The window starts disconnected: status line, toggle released, transfer tools disabled.
    ShowConnectionState(false);

    // Opened before LoadCommandList, which reads the call forms and the command list from it.
    database.Open(std::string(values.databasePath.utf8_str()));
    LoadCommandList();

    UpdateTitle();
    document->AcceptDrops(pane->Control());
}

MainFrame::~MainFrame() {
    check.reset();  // its timer must not fire into a window being taken apart
    // Kept while the splitter and the frame still stand.
    placement->Keep();
    // Released here rather than with the members: the line closes before the database,
    // and the help window goes while the frame still stands.
    transfer.reset();
    session.reset();
    database.Close();
    help.reset();
    // Set(nullptr) hands back the global configuration object, which is deleted here.
    delete wxConfigBase::Set(nullptr);
}

void MainFrame::RouteCommands() {
    // The editor is looked up at call time, since the view is made only after the commands are
    // bound.
    const auto editor = [this] { return view->Editor(); };
    const std::pair<int, std::function<void()>> routes[] = {
        {ID_EXIT, [this] { Close(false); }},
        {ID_OPEN_COM, [this] { session->OpenCommand(); }},
        {ID_CLOSE_COM, [this] { session->CloseCommand(); }},
        {ID_TOGGLE_CONNECTION, [this] { session->ToggleCommand(); }},
        {ID_NEW, [this] { document->NewCommand(); }},
        {ID_OPEN_FILE, [this] { document->OpenCommand(); }},
        {ID_SAVE_FILE, [this] { document->SaveCommand(false); }},
        {ID_SAVE_AS_FILE, [this] { document->SaveCommand(true); }},
        {ID_PRINT, [this] { PrintScript(); }},
        {ID_PAGE_VIEW, [this] { PreviewScript(); }},
        // The edit commands act on the script editor, whichever control has the focus.
        {ID_UNDO, [editor] { editor()->Undo(); }},
        {ID_REDO, [editor] { editor()->Redo(); }},
        {ID_CUT, [editor] { editor()->Cut(); }},
        {ID_COPY, [editor] { editor()->Copy(); }},
        {ID_PASTE, [editor] { editor()->Paste(); }},
        {ID_SEND_SCRIPT, [this] { transfer->Send(); }},
        {ID_RECEIVE_SCRIPT, [this] { transfer->Receive(); }},
        {ID_CLEAR_STATE, [this] { pane->Clear(); }},
        {ID_PROGRAM_SETUP, [this] { OnProgramSetup(); }},
        {ID_HELP, [this] { help->ShowContents(); }},
        {ID_ABOUT, [this] { help->ShowAbout(); }},
        {ID_FIND, [this] { find->OpenDialog(false); }},
        {ID_REPLACE, [this] { find->OpenDialog(true); }},
        {ID_FIND_NEXT, [this] { find->FindAgain(true); }},
        {ID_FIND_PREVIOUS, [this] { find->FindAgain(false); }},
        {ID_GO_TO_LINE, [this] { view->GoToLine(); }},
        {ID_COMPLETE_COMMAND, [this] { view->CompleteCommand(); }},
        {ID_NEXT_FINDING, [this] { check->GoToFinding(true); }},
        {ID_PREVIOUS_FINDING, [this] { check->GoToFinding(false); }},
        {ID_LINK_TRACE, [this] { LinkTraceWindow::ShowFor(this, session->Trace()); }},
    };
    // Each handler takes its own copy of the action, as the routes array is local to this method.
    for (const auto& [id, action] : routes)
        Bind(
            wxEVT_MENU, [action = action](wxCommandEvent&) { action(); }, id);
    // One handler for the whole range of recent scripts; the event's id tells which entry was
    // chosen.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent& event) { document->OpenRecentCommand(event.GetId()); },
        ID_RECENT_SCRIPT_FIRST, ID_RECENT_SCRIPT_LAST);

    // The find dialog's events come up from the dialog, the editors' requests to be
    // coloured from the editor and the pane.
    for (const auto type :
         {wxEVT_FIND, wxEVT_FIND_NEXT, wxEVT_FIND_REPLACE, wxEVT_FIND_REPLACE_ALL})
        parts.Bind(this, type, [this](wxFindDialogEvent& event) { find->OnDialogEvent(event); });
    // When the find dialog closes, the keyboard goes back to the editor.
    parts.Bind(this, wxEVT_FIND_CLOSE, [this](wxFindDialogEvent&) {
        find->OnDialogClosed();
        FocusEditor();
    });
    parts.Bind(this, wxEVT_STC_STYLENEEDED, [this](wxStyledTextEvent& event) {
        // The pane is told apart by its id; any other request comes from the script editor.
        if (event.GetId() == ID_STATE_PANE) {
            pane->Style(event.GetPosition());
            return;
        }
        view->Style(event.GetPosition());
        // The title is redone only for a modified script, so it shows the change.
        if (view->Editor()->GetModify())
            UpdateTitle();
    });
    parts.Bind(this, wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) { OnCloseWindow(event); });
}

// Program Setup: the settings dialog, then the editor and the connection follow it.
void MainFrame::OnProgramSetup() {
    // Begin yields a scope held to the end of this method; when it is empty, the setup does not
    // run at all.
    const auto scope = session->Exchange().Begin();
    if (!scope)
        return;
    if (ShowSettingsDialog(this, programSettings, !session->IsOpen())) {
        ApplyEditorSettings();
        ConfigStore store;
        StoreKeptSettings(programSettings, store);
        store.Flush();
        // Accepted settings reopen the connection, and a port that will not open is reported by
        // the session.
        if (!OpenConnection(programSettings))
            session->ShowCannotOpen();
    }
    // Refreshed whether or not the dialog was accepted.
    ShowConnectionState(session->IsOpen());
}

void MainFrame::OnCloseWindow(wxCloseEvent& event) {
    // When DeferClose returns true, the close is left to the exchange guard and nothing else is
    // done now.
    if (session->Exchange().DeferClose(event))
        return;
    // A close that cannot be vetoed skips asking, closing the connection and saving the settings
    // file.
    if (event.CanVeto()) {
        if (!ConfirmDiscard()) {
            event.Veto();
            return;
        }
        CloseConnection();
        // A settings file that cannot be written must not keep the window open.
        SaveSettingsFile(programSettings, settingsFile);
    }
    // Skipped so the default handling goes on to destroy the window.
    event.Skip();
}

void MainFrame::AppendState(const wxString& text) {
    pane->Append(text);
}

bool MainFrame::ConfirmDiscard() {
    return document->ConfirmDiscard();
}

bool MainFrame::SaveScript(bool askForName) {
    return document->Save(askForName);
}

void MainFrame::UpdateTitle() {
    document->UpdateTitle();
}

bool MainFrame::OpenScript(const wxString& path) {
    return document->Open(path);
}

void MainFrame::FollowLineEnds(std::string_view text) {
    document->FollowLineEnds(text);
}

const wxString& MainFrame::FileName() const {
    return document->Name();
}

void MainFrame::ApplyEditorSettings() {
    view->ApplySettings();
    check->SetEnabled(programSettings.checkScript);
    pane->ShowLineNumbers(programSettings.showLineNumbers);
}

void MainFrame::ShowCommandInfo(int position, const char* command) {
    view->ShowCommandInfo(position, command);
}

bool MainFrame::LoadCommandList() {
    CallForms forms;
    ReadCallForms(database, forms);  // without a reference every name is unknown to it
    check->SetForms(std::move(forms));
    // The qualifier calls the free function of the same name, not this method.
    return ::LoadCommandList(database);
}

bool MainFrame::PrintScript() {
    return printer->Print();
}

bool MainFrame::PreviewScript() {
    return printer->Preview();
}

void MainFrame::FocusEditor() {
    keyboard->FocusEditor();
}

void MainFrame::TakeFocusBackFrom(wxWindow* window) {
    keyboard->TakeFocusBackFrom(window);
}

size_t MainFrame::ReplaceAll(const wxString& pattern, const wxString& replacement,
                             const SearchOptions& options) {
    return find->ReplaceAll(pattern, replacement, options);
}

int MainFrame::OpenConnection(const ProgramSettings& settings) {
    // Every result but Open maps to 0.
    return session->Open(settings) == InstrumentSession::Opening::Open ? 1 : 0;
}

int MainFrame::CloseConnection() {
    session->Close();
    return 1;
}

int MainFrame::IdentifyInstrument(wxString& message) {
    switch (session->Identify(message)) {
        case InstrumentSession::Identification::Identified:
            return 1;
        case InstrumentSession::Identification::Refused:
            return 0;
        // Every other identification result maps to -1.
        default:
            return -1;
    }
}

bool MainFrame::QueryIdentity(InstrumentIdentity& identity, ReplyLine& reply) {
    return session->QueryIdentity(identity, reply);
}

void MainFrame::ShowConnectionState(bool connected) {
    // The serial format and speed are written as fixed text; only the port name comes from the
    // settings.
    status->ShowConnectionLine(wxString::FromUTF8(programSettings.port) + " 8N1 38400" +
                               (connected ? _(" connect") : _(" disconnect")));
    // When the tool is missing or is not a toggle, the cast gives null and the button is left as
    // it is.
    if (auto* toggle = dynamic_cast<wxMTBToggle*>(toolBar->FindWindow(ID_TOGGLE_CONNECTION))) {
        if (connected)
            toggle->Press();
        else
            toggle->Release();
    }
    EnableTransferTools(connected);
}

void MainFrame::EnableTransferTools(bool enabled) {
    // The menu entries stay enabled: their handlers say why they cannot run.
    for (int id : {ID_SEND_SCRIPT, ID_RECEIVE_SCRIPT})
        if (wxWindow* tool = FindWindow(id))
            tool->Enable(enabled);
}
