#include "widgets/connection_page.h"

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "settings/program_settings.h"
#include "settings/settings_place.h"
#include "widgets/editor_page.h"
#include "widgets/page_bitmaps.h"
#include "widgets/page_sizer.h"
#include "widgets/port_choice.h"

namespace {

// The settings file by its full name, so the user can find it.
wxString SettingsFileShown() {
    wxFileName file(wxString::FromUTF8(SettingsFilePath()));
    file.MakeAbsolute();
    return file.GetFullPath();
}

}  // namespace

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
    portRow->Add(parent->FindWindow(ID_PORT_CHOICE), 0, wxSHAPED | wxALIGN_CENTER | wxALL, 0);
    top->Add(text(wxString::Format(_("The port is kept in %s"), SettingsFileShown())), 0,
             wxGROW | wxALL, 5);

    top->Add(new wxStaticLine(parent, ID_CONNECTION_LINE, wxDefaultPosition, wxSize(20, -1),
                              wxLI_HORIZONTAL, "message"),
             0, wxGROW | wxALL, 5);

    auto* verify = new wxCheckBox(parent, ID_VERIFY_VERSION, _("Verify version of VARO"),
                                  wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    verify->SetValue(true);
    verify->SetToolTip(_("Check for a valid version after opening connection"));
    top->Add(verify, 0, wxGROW | wxALL, 5);

    return InstallPageSizer(parent, top, callFit, setSizer);
}

ConnectionPage::ConnectionPage(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size)
    : DialogPage(parent, id, pos, size) {
    ports = new PortChoice(this, ID_PORT_CHOICE, wxDefaultPosition, wxDefaultSize);
    ConnectionPageLayout(this, true, true);
}

void ConnectionPage::LoadSettings(const ProgramSettings& settings) {
    static_cast<wxCheckBox*>(FindWindow(ID_VERIFY_VERSION))->SetValue(settings.verifyVersion);
    ports->SelectPort(wxString::FromUTF8(settings.port),
                      IsThisEnabled() ? _("%s (not found)") : _("%s (in use)"));
}

void ConnectionPage::StoreSettings(ProgramSettings& settings) const {
    if (!IsThisEnabled())
        return;
    settings.port = std::string(ports->GetSelectedPort().utf8_str());
    settings.verifyVersion = static_cast<wxCheckBox*>(FindWindow(ID_VERIFY_VERSION))->GetValue();
}
