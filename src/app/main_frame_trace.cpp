// View > Link Trace: the window that shows what went over the line. The trace itself is
// recorded by the serial device all the time the window lives, so opening the view late
// still shows the identification and the last exchanges.
#include <wx/intl.h>
#include <wx/menu.h>

#include "app/command_ids.h"
#include "app/link_trace_window.h"
#include "app/main_frame.h"
#include "link/link_trace.h"

wxMenu* MainFrame::BuildViewMenu() {
    auto* view = new wxMenu;
    view->Append(ID_LINK_TRACE, _("Link &Trace\tCtrl-Shift-T"));
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { OnLinkTrace(); }, ID_LINK_TRACE);
    return view;
}

void MainFrame::OnLinkTrace() {
    if (wxWindow* open = FindWindowByName(LinkTraceWindow::kName, this)) {
        open->Raise();
        return;
    }
    (new LinkTraceWindow(this, *trace))->Show();
}
