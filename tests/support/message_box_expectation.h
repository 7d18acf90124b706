#pragma once

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <string>

// Answers one message box with OK and keeps its caption and text, so that a test can
// check which box came up.
struct SeenMessageBox {
    std::string caption;
    std::string message;
    long style = 0;
};

class ExpectMessageBox : public wxExpectModal<wxMessageDialog> {
  public:
    explicit ExpectMessageBox(SeenMessageBox& seen)
        : wxExpectModal<wxMessageDialog>(wxID_OK), seen(seen) {}

  protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        seen.caption = dialog->GetTitle().utf8_str();
        seen.message = dialog->GetMessage().utf8_str();
        seen.style = dialog->GetMessageDialogStyle();
        return wxID_OK;
    }

  private:
    SeenMessageBox& seen;
};
