#pragma once

#include <wx/testing.h>

#include <functional>
#include <utility>

// For wxTEST_DIALOG: stands in for the user of a modal `Dialog`. `act` looks at the
// dialog, may change its controls, and returns how the dialog ends (wxID_OK, ...).
template <class Dialog>
class ExpectDialog : public wxExpectModalBase<Dialog, ExpectDialog<Dialog>> {
  public:
    explicit ExpectDialog(std::function<int(Dialog*)> act) : act(std::move(act)) {}

  protected:
    int OnInvoked(Dialog* dialog) const override { return act(dialog); }

  private:
    std::function<int(Dialog*)> act;
};
