/*
 * Constructs the base panel and gives empty Apply and Help handlers, used by pages that override
 * neither.
 */
#include "widgets/dialog_page.h"

#include <wx/event.h>

DialogPage::DialogPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {}

void DialogPage::OnApply(wxCommandEvent&) {}

void DialogPage::OnHelp(wxCommandEvent&) {}
