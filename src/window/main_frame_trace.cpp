// View > Link Trace: the window that shows what went over the line. The trace itself is
// recorded by the serial device all the time the window lives, so opening the view late
// still shows the identification and the last exchanges.
#include <wx/intl.h>
#include <wx/menu.h>

#include "link/link_trace.h"
#include "window/command_ids.h"
#include "window/link_trace_window.h"
#include "window/main_frame.h"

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
