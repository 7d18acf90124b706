/*
 * Holds back the progress dialog until a transfer has run for the quiet time, handling only
 * UI-category events until then. After that, the first Update builds the dialog and every call
 * drives it. Hide drops the dialog and restarts the clock, so the same delay applies again.
 */
#include "app/transfer_meter.h"

#include <wx/evtloop.h>
#include <wx/intl.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <climits>

namespace {
// A shorter transfer passes without a dialog that would only flash.
const auto kQuietTime = std::chrono::milliseconds(500);
}  // namespace

TransferMeter::TransferMeter(wxWindow* parentWindow, const wxString& dialogTitle, size_t expected,
                             bool canCancel)
    : parent(parentWindow),
      title(dialogTitle),
      total(expected),
      cancellable(canCancel),
      start(std::chrono::steady_clock::now()) {}

TransferMeter::~TransferMeter() = default;

bool TransferMeter::Update(size_t bytes) {
    const wxString message =
        wxString::Format(_("%lu bytes transferred"), static_cast<unsigned long>(bytes));
    if (!dialog) {
        // Before the quiet time has passed, only UI-category events are handled. The IsYielding
        // check keeps this from starting a yield inside one that is already running.
        if (std::chrono::steady_clock::now() - start < kQuietTime) {
            wxEventLoopBase* loop = wxEventLoopBase::GetActive();
            if (loop && !loop->IsYielding())
                loop->YieldFor(wxEVT_CATEGORY_UI);
            return true;
        }
        const int style = wxPD_APP_MODAL | wxPD_AUTO_HIDE | (cancellable ? wxPD_CAN_ABORT : 0);
        // An unknown total only pulses, so any positive range will do. A total above INT_MAX is
        // capped: 5e9 bytes gives a range of INT_MAX.
        const int maximum = total > 0 ? static_cast<int>(std::min<size_t>(total, INT_MAX)) : 100;
        dialog = std::make_unique<wxProgressDialog>(title, message, maximum, parent, style);
    }
    if (total == 0)
        return dialog->Pulse(message);
    // One short of the maximum: the dialog would hide itself before the transfer ends.
    const int value = static_cast<int>(std::min<size_t>(bytes, total - 1));
    // The range can be smaller than total−1 when the total was capped, and the second clamp keeps
    // the value below it too. With total 10 and 10 bytes, the value is 9 against a range of 10, so
    // the dialog stays up.
    return dialog->Update(std::min(value, dialog->GetRange() - 1), message);
}

void TransferMeter::Hide() {
    // Destroying the dialog takes it off the screen; the next Update after the quiet time builds a
    // new one.
    dialog.reset();
    start = std::chrono::steady_clock::now();
}
