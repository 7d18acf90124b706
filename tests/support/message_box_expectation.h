#pragma once

#include <wx/msgdlg.h>

#include <string>

#include "support/expect_dialog.h"

// What a message box showed, kept by ExpectMessageBox.
struct SeenMessageBox {
    std::string caption;
    std::string message;
    long style = 0;
};

// For wxTEST_DIALOG: answers one message box with OK and keeps what it showed.
inline ExpectDialog<wxMessageDialog> ExpectMessageBox(SeenMessageBox& seen) {
    return ExpectDialog<wxMessageDialog>([&seen](wxMessageDialog* box) {
        seen.caption = box->GetTitle().utf8_str();
        seen.message = box->GetMessage().utf8_str();
        seen.style = box->GetMessageDialogStyle();
        return wxID_OK;
    });
}
