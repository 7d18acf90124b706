#pragma once

#include "widgets/mtb_button.h"

// A tool that stays sunk while it is on; its command carries the new state (1 on,
// 0 off) as the event's integer.
class wxMTBToggle : public wxMTBButton {
  public:
    using wxMTBButton::wxMTBButton;

    bool Press() override;
    bool Release() override;

    bool IsToggled() const { return toggled; }

  protected:
    void OnMouseRelease(bool inside) override;
    // While on, the switch stays sunk wherever the mouse goes.
    bool StaysSunk() const override { return toggled; }

    bool toggled = false;
};
