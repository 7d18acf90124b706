#pragma once

#include "widgets/mtb_button.h"

// A tool that stays sunk while it is on; its command carries the new state (1 on,
// 0 off) as the event's integer.
class wxMTBToggle : public wxMTBButton {
  public:
    using wxMTBButton::wxMTBButton;

    void OnMouse(wxMouseEvent& event) override;
    bool Press() override;
    bool Release() override;

    bool IsToggled() const { return toggled; }

  protected:
    bool toggled = false;

  private:
    wxDECLARE_EVENT_TABLE();
};
