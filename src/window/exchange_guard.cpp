/*
 * Lets one exchange run at a time: Begin returns a move-only Scope whose destruction calls End, or
 * an empty Scope while an exchange runs. DeferClose holds back a window close meanwhile, and End
 * replays it.
 */
#include "window/exchange_guard.h"

#include <wx/intl.h>
#include <wx/toplevel.h>

#include <utility>

ExchangeGuard::ExchangeGuard(wxTopLevelWindow& owner, Report reportFunction)
    : window(owner), report(std::move(reportFunction)) {}

ExchangeGuard::Scope ExchangeGuard::Begin() {
    if (running) {
        report(_("!Please wait until the VARO has answered\n"));
        return Scope(nullptr);
    }
    running = true;
    return Scope(this);
}

ExchangeGuard::Scope::~Scope() {
    if (guard)
        guard->End();
}

// Emptying the moved-from Scope means only one destructor calls End.
ExchangeGuard::Scope::Scope(Scope&& other) noexcept : guard(std::exchange(other.guard, nullptr)) {}

void ExchangeGuard::End() {
    running = false;
    if (!closeDeferred)
        return;
    closeDeferred = false;
    // Closed once the handler that ran the exchange has returned, never under it.
    window.CallAfter([this, force = closeForced] { window.Close(force); });
}

bool ExchangeGuard::DeferClose(wxCloseEvent& event) {
    if (!running)
        return false;
    closeDeferred = true;
    // Once a close could not be vetoed, the replayed close stays forced.
    closeForced = closeForced || !event.CanVeto();
    if (event.CanVeto())
        event.Veto();
    return true;
}
