#pragma once

#include "widgets/mtb_button.h"

// A thin etched line between groups of tools. It has no state of its own look.
class wxMTBSeparator : public wxMTBButton {
  public:
    explicit wxMTBSeparator(wxWindow* parent, wxWindowID id = wxID_ANY,
                            const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxSize(4, 32));

    void OnEraseBackground(wxEraseEvent& event) override;
    void Render() override;

  private:
    wxDECLARE_EVENT_TABLE();
};
