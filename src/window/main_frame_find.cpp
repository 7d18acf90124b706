// Find and replace in the script editor: the window's commands and the find dialog's
// events, handed to its FindController.
#include "window/find_controller.h"
#include "window/main_frame.h"

void MainFrame::OnFind(wxCommandEvent&) {
    find->OpenDialog(false);
}

void MainFrame::OnReplace(wxCommandEvent&) {
    find->OpenDialog(true);
}

void MainFrame::OnFindNext(wxCommandEvent&) {
    find->FindAgain(true);
}

void MainFrame::OnFindPrevious(wxCommandEvent&) {
    find->FindAgain(false);
}

void MainFrame::OnFindDialog(wxFindDialogEvent& event) {
    find->OnDialogEvent(event);
}

void MainFrame::OnFindDialogClose(wxFindDialogEvent&) {
    find->OnDialogClosed();
    FocusEditor();
}

size_t MainFrame::ReplaceAll(const wxString& pattern, const wxString& replacement,
                             const SearchOptions& options) {
    return find->ReplaceAll(pattern, replacement, options);
}
