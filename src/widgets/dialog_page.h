#pragma once

#include <wx/panel.h>

class wxCommandEvent;

// One page of a HeadlineDialog. The dialog forwards its Apply and Help buttons to the
// page on show; a page that has nothing to do for them keeps these empty defaults.
class DialogPage : public wxPanel {
  public:
    DialogPage(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER,
               const wxString& name = "panel");

    virtual void OnApply(wxCommandEvent& event);
    virtual void OnHelp(wxCommandEvent& event);
};
