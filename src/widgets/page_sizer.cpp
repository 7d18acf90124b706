/*
 * Gives a page its sizer and, when asked, sizes the page to it; returns the sizer either way.
 */
#include "widgets/page_sizer.h"

#include <wx/sizer.h>
#include <wx/window.h>

wxSizer* InstallPageSizer(wxWindow* page, wxSizer* sizer, bool callFit, bool setSizer) {
    if (setSizer) {
        page->SetAutoLayout(true);
        page->SetSizer(sizer);
        if (callFit) {
            sizer->Fit(page);
            sizer->SetSizeHints(page);
        }
    }
    return sizer;
}
