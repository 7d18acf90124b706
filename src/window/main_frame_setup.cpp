// Program Setup: the settings dialog, then the editor and the connection follow it.
#include "link/serial_port.h"
#include "settings/program_settings.h"
#include "widgets/settings_dialog.h"
#include "window/config_store.h"
#include "window/exchange_guard.h"
#include "window/main_frame.h"

void MainFrame::OnProgramSetup(wxCommandEvent&) {
    // Program Setup runs only when Begin hands back a scope; the scope stays held through the
    // dialog, the saving and the new connection.
    const auto scope = exchange->Begin();
    if (!scope)
        return;
    if (ShowSettingsDialog(this, programSettings, !serialPort->IsOpen())) {
        ApplyEditorSettings();
        ConfigStore store;
        // The settings are written and flushed before the connection is tried, so they are kept
        // even when the port then fails to open.
        StoreKeptSettings(programSettings, store);
        store.Flush();
        if (!OpenConnection(programSettings))
            ShowCannotOpen();
    }
    ShowConnectionState(serialPort->IsOpen());
}
