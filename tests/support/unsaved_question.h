#pragma once

#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "support/expect_dialog.h"

// The buttons of the unsaved-changes question, by how each ends the dialog.
enum UnsavedAnswer {
    kSaveChanges = wxID_YES,
    kDiscardChanges = wxID_NO,
    kKeepEditing = wxID_CANCEL,  // Cancel, Escape and the close box
};

// A button label as the program gave it: the toolkit shows the mnemonic's "&" as "_".
inline wxString ButtonLabel(wxString shown) {
    shown.Replace("_", "&");
    return shown;
}

// For wxTEST_DIALOG: answers the unsaved-changes question, and fails the test when the
// dialog that came up is another message box.
inline ExpectDialog<wxMessageDialog> AnswerUnsaved(UnsavedAnswer answer) {
    return ExpectDialog<wxMessageDialog>([answer](wxMessageDialog* box) {
        EXPECT_EQ(ButtonLabel(box->GetYesLabel()), wxGetTranslation("&Save"));
        EXPECT_EQ(ButtonLabel(box->GetNoLabel()), wxGetTranslation("&Discard"));
        EXPECT_EQ(ButtonLabel(box->GetCancelLabel()), wxGetTranslation("&Cancel"));
        return static_cast<int>(answer);
    });
}
