// Script files dropped on the main window, from a file manager or the desktop.
#include <wx/event.h>

#include "app/main_frame.h"

void MainFrame::OnDropFiles(wxDropFilesEvent& event) {
    const int count = event.GetNumberOfFiles();
    if (count < 1 || !ConfirmDiscard())
        return;
    // The editor holds one script at a time; the user should know the rest were left.
    if (OpenScript(event.GetFiles()[0]) && count > 1)
        AppendState(wxString::Format(_("Only the first dropped file was opened: %s\n"),
                                     event.GetFiles()[0]));
}
