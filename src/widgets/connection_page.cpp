/*
 * Builds the settings page for the serial port and runs the instrument search from it.
 * ConnectionPageLayout creates every control around a port list that must already be a child of
 * the page, which is why the constructor makes the list first, then the layout, then the finder.
 * The Find button refreshes the list, starts a background search through the finder and disables
 * itself and the dialog's OK button. When the search ends, ShowFound enables them again, lists
 * what answered and selects the first port found. LoadSettings and StoreSettings move the port and
 * the version check between the settings and the controls.
 */
#include "widgets/connection_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "link/instrument_search.h"
#include "settings/program_settings.h"
#include "settings/settings_place.h"
#include "text/windows1252.h"
#include "widgets/editor_page.h"
#include "widgets/instrument_finder.h"
#include "widgets/page_bitmaps.h"
#include "widgets/page_sizer.h"
#include "widgets/port_choice.h"

namespace {

// The settings file by its full name, so the user can find it.
wxString SettingsFileShown() {
    // SettingsFilePath gives UTF-8, and MakeAbsolute resolves a relative path against the current
    // working directory.
    wxFileName file(wxString::FromUTF8(SettingsFilePath()));
    file.MakeAbsolute();
    return file.GetFullPath();
}

// Does nothing when no static text with the result id is on the page.
void SetFindResult(wxWindow* page, const wxString& text) {
    if (auto* result = dynamic_cast<wxStaticText*>(page->FindWindow(ID_FIND_RESULT))) {
        result->SetLabel(text);
        // The lines may be wider or more than before.
        page->Layout();
        if (wxWindow* dialog = wxGetTopLevelParent(page))
            dialog->Layout();
    }
}

// The search holds the ports it asks until it ends: OK, which connects, waits for it.
// Afterwards the keyboard is on the list that shows what was found, and Enter is OK again
// (a disabled button that had the keyboard hands it on, and some systems drop the default
// mark of a disabled button).
void EnableWhileNotSearching(wxWindow* page, bool enable) {
    // The Find button is looked up by id, so the layout must have run before this is called.
    wxWindow* find = page->FindWindow(ID_FIND_INSTRUMENT);
    // Focus moves to the port list before the button is disabled, so the keyboard stays on a
    // control the user can still use.
    if (!enable && wxWindow::FindFocus() == find)
        page->FindWindow(ID_PORT_CHOICE)->SetFocus();
    find->Enable(enable);
    // OK lives in the top-level dialog, not on the page, so it is looked up there by wxID_OK.
    if (wxWindow* dialog = wxGetTopLevelParent(page))
        if (auto* ok = dynamic_cast<wxButton*>(dialog->FindWindow(wxID_OK))) {
            ok->Enable(enable);
            if (enable)
                ok->SetDefault();
        }
}

}  // namespace

// The port list must already exist as a child of `parent` with ID_PORT_CHOICE, because it is only
// looked up here and not created.
wxSizer* ConnectionPageLayout(wxWindow* parent, bool callFit, bool setSizer) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto text = [parent](const wxString& label) {
        return new wxStaticText(parent, ID_SETTINGS_TEXT, label, wxDefaultPosition, wxDefaultSize,
                                0, "message");
    };

    top->Add(text(_("The VARO Interface Settings have to set as:\nComA: OEM Appl and 38400 Baud!")),
             0, wxGROW | wxALL, 5);

    auto* warning = new wxBoxSizer(wxHORIZONTAL);
    top->Add(warning, 0, wxGROW | wxALL, 5);
    warning->Add(new wxStaticBitmap(parent, ID_STOP_SIGN, PageBitmaps(0), wxDefaultPosition,
                                    wxDefaultSize, 0, "message"),
                 0, wxALIGN_CENTER | wxALL, 5);
    warning->Add(text(_("You need:\nVARO47 with Version 2.070 or above.\nVARO19 with version "
                        "3.088 or above!")),
                 0, wxALIGN_CENTER | wxALL, 5);

    auto* portRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(portRow, 0, wxGROW | wxALL, 5);
    portRow->Add(text(_("Serial Port")), 0, wxALIGN_CENTER | wxALL, 5);
    // wxSHAPED keeps the list's proportions when the row grows, and the list gets no border of its
    // own.
    portRow->Add(parent->FindWindow(ID_PORT_CHOICE), 0, wxSHAPED | wxALIGN_CENTER | wxALL, 0);
    portRow->Add(new wxButton(parent, ID_FIND_INSTRUMENT, _("Find instrument")), 0,
                 wxALIGN_CENTER | wxLEFT, 10);
    // Starts empty; SetFindResult fills it in once a search starts and again when it ends.
    top->Add(new wxStaticText(parent, ID_FIND_RESULT, wxEmptyString, wxDefaultPosition,
                              wxDefaultSize, 0, "message"),
             0, wxGROW | wxLEFT | wxRIGHT, 10);
    // The path is worked out once, when the page is laid out.
    top->Add(text(wxString::Format(_("The port is kept in %s"), SettingsFileShown())), 0,
             wxGROW | wxALL, 5);

    top->Add(new wxStaticLine(parent, ID_CONNECTION_LINE, wxDefaultPosition, wxSize(20, -1),
                              wxLI_HORIZONTAL, "message"),
             0, wxGROW | wxALL, 5);

    auto* verify = new wxCheckBox(parent, ID_VERIFY_VERSION, _("Verify version of VARO"),
                                  wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    // Checked by default until LoadSettings sets the stored value.
    verify->SetValue(true);
    verify->SetToolTip(_("Check for a valid version after opening connection"));
    top->Add(verify, 0, wxGROW | wxALL, 5);

    return InstallPageSizer(parent, top, callFit, setSizer);
}

ConnectionPage::ConnectionPage(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size)
    : DialogPage(parent, id, pos, size) {
    // Created before the layout, which picks it up by its id.
    ports = new PortChoice(this, ID_PORT_CHOICE, wxDefaultPosition, wxDefaultSize);
    ConnectionPageLayout(this, true, true);
    // The finder is given this page as its owner, and its poll timer's events are bound on the
    // page.
    finder = std::make_unique<InstrumentFinder>(this);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnFindInstrument(); }, ID_FIND_INSTRUMENT);
}

// Defined here, where InstrumentFinder is a complete type, so the unique_ptr can destroy it.
ConnectionPage::~ConnectionPage() = default;

void ConnectionPage::OnFindInstrument() {
    // Every port the list offers and the system has now, each device once.
    ports->FollowPlugging();
    // Each port kind is named by its translated words, passed as UTF-8.
    std::vector<PortToSearch> candidates = PortsToSearch(ListSystemPorts(), [](PortKind kind) {
        return std::string(TranslatedKindWords(kind).utf8_str());
    });
    // Start refuses while a search is already running; the controls then stay as they are.
    if (!finder->Start(std::move(candidates),
                       [this](const SearchResult& result) { ShowFound(result); }))
        return;
    // Disabled only after a successful start, so a refused start leaves Find and OK usable.
    EnableWhileNotSearching(this, false);
    SetFindResult(this, _("Searching for an instrument on every free port..."));
}

// Called by the finder on the GUI thread once the search thread has ended.
void ConnectionPage::ShowFound(const SearchResult& result) {
    EnableWhileNotSearching(this, true);
    wxString text;
    for (const InstrumentFound& found : result.found) {
        if (!text.empty())
            text += "\n";
        // The model comes as code-page bytes, so it is decoded to UTF-8 first; the serial number
        // is cast to long to match %ld.
        text += wxString::Format(_("%s %ld, firmware %s on %s"),
                                 wxString::FromUTF8(DecodeWindows1252(found.identity.model)),
                                 static_cast<long>(found.identity.serialNumber),
                                 FormatFirmwareVersion(found.identity.firmwareVersion),
                                 wxString::FromUTF8(found.port.label));
    }
    // The list message is kept, and the first port found becomes the selection; "%s (found)" is
    // the label pattern for that entry.
    if (!result.found.empty())
        ports->SelectPort(wxString::FromUTF8(result.found.front().port.name), _("%s (found)"));
    else if (result.opened > 0)
        text = wxString::Format(
            wxPLURAL("No instrument answered on the %d free port.",
                     "No instrument answered on any of the %d free ports.", result.opened),
            result.opened);
    else
        text = _("No port could be opened: every one is absent or in use.");
    SetFindResult(this, text);
}

// The label pattern depends on the page state: on an enabled page a missing port is "not found",
// on a disabled one "in use".
void ConnectionPage::LoadSettings(const ProgramSettings& settings) {
    static_cast<wxCheckBox*>(FindWindow(ID_VERIFY_VERSION))->SetValue(settings.verifyVersion);
    ports->SelectPort(wxString::FromUTF8(settings.port),
                      IsThisEnabled() ? _("%s (not found)") : _("%s (in use)"));
}

void ConnectionPage::StoreSettings(ProgramSettings& settings) const {
    // Returns without touching `settings`, so both the port and the check keep their earlier
    // values.
    if (!IsThisEnabled())
        return;
    settings.port = std::string(ports->GetSelectedPort().utf8_str());
    settings.verifyVersion = static_cast<wxCheckBox*>(FindWindow(ID_VERIFY_VERSION))->GetValue();
}
