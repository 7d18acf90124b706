/*
 * Builds the editor settings page and moves values between its controls and the program settings.
 * LoadSettings and StoreSettings find each control by id and cast it statically, so the controls
 * must have been created by EditorPageLayout with these ids and types. The line-end mode is stored
 * as 0 or 2 and shown as radio choice 0 or 1; the other settings map one to one onto a check box
 * or the tab spin control.
 */
#include "widgets/editor_page.h"

#include <algorithm>

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include "settings/program_settings.h"
#include "widgets/page_sizer.h"

wxSizer* EditorPageLayout(wxWindow* parent, bool callFit, bool setSizer) {
    auto* top = new wxBoxSizer(wxVERTICAL);

    // The order counts: choice 0 is CR LF (eolMode 0), choice 1 is LF (eolMode 2).
    const wxString lineEnds[] = {_("DOS/Windows"), _("Unix")};
    // Two choices in one column, so they stand one above the other.
    auto* eol = new wxRadioBox(parent, ID_EOL_MODE, _("Line wrap sequence"), wxDefaultPosition,
                               wxDefaultSize, 2, lineEnds, 1, wxRA_SPECIFY_COLS, wxDefaultValidator,
                               "radioBox");
    // CR LF is the preselected choice until LoadSettings runs.
    eol->SetSelection(0);
    top->Add(eol, 0, wxGROW | wxALL, 5);

    auto* lineNumbers =
        new wxCheckBox(parent, ID_SHOW_LINE_NUMBERS, _("Show line numbers"), wxDefaultPosition,
                       wxDefaultSize, 0, wxDefaultValidator, "check");
    lineNumbers->SetValue(true);
    top->Add(lineNumbers, 0, wxALL, 5);

    auto* tabRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(tabRow, 0, wxGROW | wxALL, 0);
    // Range 1 to 8, starting at 1; the initial text "1" agrees with that value.
    auto* tabWidth = new wxSpinCtrl(parent, ID_TAB_WIDTH, "1", wxDefaultPosition, wxSize(40, -1), 0,
                                    1, 8, 1, "wxSpinCtrl");
    // GTK draws the spin buttons beside the digits; at 40 pixels they would hide them.
    tabWidth->SetMinSize(wxSize(std::max(40, tabWidth->GetBestSize().x), -1));
    tabRow->Add(tabWidth, 0, wxALIGN_CENTER | wxALL, 5);
    tabRow->Add(new wxStaticText(parent, ID_SETTINGS_TEXT, _("Tabulator indentation"),
                                 wxDefaultPosition, wxDefaultSize, 0, "message"),
                0, wxALIGN_CENTER | wxALL, 5);

    auto* tips = new wxCheckBox(parent, ID_SHOW_VALUE_TOOLTIPS, _("Show value tooltips"),
                                wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    tips->SetValue(true);
    top->Add(tips, 0, wxGROW | wxALL, 5);

    auto* check = new wxCheckBox(parent, ID_CHECK_SCRIPT, _("Check the script as you type"),
                                 wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
    check->SetValue(true);
    top->Add(check, 0, wxGROW | wxALL, 5);

    return InstallPageSizer(parent, top, callFit, setSizer);
}

EditorPage::EditorPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : DialogPage(parent, id, pos, size) {
    EditorPageLayout(this, true, true);
}

void EditorPage::LoadSettings(const ProgramSettings& settings) {
    // eolMode is 0 (CR LF) or 2 (LF); the radio box counts its choices 0 and 1.
    static_cast<wxRadioBox*>(FindWindow(ID_EOL_MODE))->SetSelection(settings.eolMode >> 1);
    static_cast<wxCheckBox*>(FindWindow(ID_SHOW_LINE_NUMBERS))->SetValue(settings.showLineNumbers);
    // The spin control keeps its value within 1 to 8, so a stored width outside that range is not
    // shown as it is.
    static_cast<wxSpinCtrl*>(FindWindow(ID_TAB_WIDTH))->SetValue(settings.tabWidth);
    static_cast<wxCheckBox*>(FindWindow(ID_SHOW_VALUE_TOOLTIPS))
        ->SetValue(settings.showValueTooltips);
    static_cast<wxCheckBox*>(FindWindow(ID_CHECK_SCRIPT))->SetValue(settings.checkScript);
}

void EditorPage::StoreSettings(ProgramSettings& settings) const {
    // The inverse of the shift in LoadSettings: choice 1 becomes 1 * 2 = 2 and choice 0 stays 0.
    settings.eolMode = static_cast<wxRadioBox*>(FindWindow(ID_EOL_MODE))->GetSelection() * 2;
    settings.showLineNumbers =
        static_cast<wxCheckBox*>(FindWindow(ID_SHOW_LINE_NUMBERS))->GetValue();
    // Always 1 to 8, the spin control's range.
    settings.tabWidth = static_cast<wxSpinCtrl*>(FindWindow(ID_TAB_WIDTH))->GetValue();
    settings.showValueTooltips =
        static_cast<wxCheckBox*>(FindWindow(ID_SHOW_VALUE_TOOLTIPS))->GetValue();
    settings.checkScript = static_cast<wxCheckBox*>(FindWindow(ID_CHECK_SCRIPT))->GetValue();
}
