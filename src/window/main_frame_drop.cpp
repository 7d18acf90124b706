// Script files dropped on the main window, from a file manager or the desktop.
#include <wx/event.h>

#include "widgets/file_drop_redirect.h"
#include "window/main_frame.h"

void MainFrame::AcceptDroppedScripts() {
    DragAcceptFiles(true);
    // The two text controls take drops of their own; files dropped on them are the
    // window's, as anywhere else on it.
    for (wxStyledTextCtrl* control : {ScriptEditor, StatePane}) {
        control->SetDropTarget(new FileDropRedirect(control, [this](const wxArrayString& files) {
            wxDropFilesEvent event(wxEVT_DROP_FILES, static_cast<int>(files.size()),
                                   new wxString[files.size()]);  // the event deletes it
            std::copy(files.begin(), files.end(), event.GetFiles());
            event.SetEventObject(this);
            ProcessWindowEvent(event);
        }));
    }
}

void MainFrame::OnDropFiles(wxDropFilesEvent& event) {
    if (event.GetNumberOfFiles() < 1)
        return;
    const wxArrayString files(static_cast<size_t>(event.GetNumberOfFiles()), event.GetFiles());
    // The drop finishes first: a question asked inside it would keep the file manager
    // waiting for its answer.
    CallAfter([this, files] {
        if (!ConfirmDiscard())
            return;
        // The editor holds one script at a time; the user should know the rest were left.
        if (OpenScript(files[0]) && files.size() > 1)
            AppendState(
                wxString::Format(_("Only the first dropped file was opened: %s\n"), files[0]));
    });
}
