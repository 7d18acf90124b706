// One exchange with the instrument at a time. The reply readers let the window handle
// its events while they wait, so a second command or a close can arrive meanwhile.
#include <wx/intl.h>

#include "app/main_frame.h"

bool MainFrame::BeginExchange() {
    if (exchangeRunning) {
        AppendState(_("!Please wait until the VARO has answered\n"));
        return false;
    }
    exchangeRunning = true;
    return true;
}

void MainFrame::EndExchange() {
    exchangeRunning = false;
    if (!closeDeferred)
        return;
    closeDeferred = false;
    // Closed once the handler that ran the exchange has returned, never under it.
    CallAfter([this, force = closeForced] { Close(force); });
}

bool MainFrame::DeferClose(wxCloseEvent& event) {
    if (!exchangeRunning)
        return false;
    closeDeferred = true;
    closeForced = closeForced || !event.CanVeto();
    if (event.CanVeto())
        event.Veto();
    return true;
}
