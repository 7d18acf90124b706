#include "widgets/settings_dialog.h"

#include <wx/button.h>
#include <wx/intl.h>

#include "pages/instrument.xpm"
#include "pages/instrument_2x.xpm"
#include "pages/notepad.xpm"
#include "pages/notepad_2x.xpm"
#include "settings/program_settings.h"
#include "widgets/connection_page.h"
#include "widgets/editor_page.h"
#include "widgets/headline_dialog.h"

bool ShowSettingsDialog(wxWindow* parent, ProgramSettings& settings, bool connectionEditable) {
    const wxSize pageSize(400, 200);
    HeadlineDialog dialog(parent, wxID_ANY, _("Settings Dialog"), pageSize, 0);
    wxWindow* container = dialog.GetPageContainer();

    auto* editor = new EditorPage(container, wxID_ANY, wxDefaultPosition, pageSize);
    dialog.AddPage(notepad_xpm, _("Editor"), editor, _("Text input settings"), notepad_2x_xpm);
    auto* connection = new ConnectionPage(container, wxID_ANY, wxDefaultPosition, pageSize);
    dialog.AddPage(instrument_xpm, _("Connection"), connection, _("Connection settings"),
                   instrument_2x_xpm);
    dialog.SelectPageByName(_("Editor"));

    // Enabled or not before loading: the page marks the configured port by whether the
    // port is merely absent or held by our own connection.
    connection->Enable(connectionEditable);
    editor->LoadSettings(settings);
    connection->LoadSettings(settings);
    // Enter confirms, as in any other dialog of the desktop.
    static_cast<wxButton*>(dialog.FindWindow(wxID_OK))->SetDefault();

    if (dialog.ShowModal() != wxID_OK)
        return false;
    editor->StoreSettings(settings);
    connection->StoreSettings(settings);
    return true;
}
