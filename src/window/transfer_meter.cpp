#include "window/transfer_meter.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/numformatter.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <climits>

namespace {
// A shorter transfer passes without a dialog that would only flash.
const auto kQuietTime = std::chrono::milliseconds(500);
// Redrawing more often shows nothing more and costs the processor dearly when the bytes
// come a few at a time.
const auto kRedrawEvery = std::chrono::milliseconds(80);
}  // namespace

wxString GroupedNumber(size_t count) {
    return wxNumberFormatter::ToString(static_cast<wxULongLong_t>(count),
                                       wxNumberFormatter::Style_WithThousandsSep);
}

TransferMeter::TransferMeter(wxWindow* parentWindow, const wxString& dialogTitle, size_t expected,
                             bool canCancel)
    : parent(parentWindow),
      title(dialogTitle),
      total(expected),
      cancellable(canCancel),
      start(std::chrono::steady_clock::now()) {}

TransferMeter::~TransferMeter() {
    Hide();
}

bool TransferMeter::Update(size_t bytes) {
    const auto now = std::chrono::steady_clock::now();
    if (now - drawn < kRedrawEvery)
        return !dialog || !dialog->WasCancelled();
    drawn = now;
    const wxString message =
        total > 0 ? wxString::Format(_("%s of %s bytes transferred"), GroupedNumber(bytes),
                                     GroupedNumber(total))
                  : wxString::Format(_("%s bytes transferred"), GroupedNumber(bytes));
    if (!dialog) {
        if (now - start < kQuietTime) {
            wxTheApp->Yield(true);
            return true;
        }
        ShowDialog(message);
    }
    if (total == 0)
        return dialog->Pulse(message);
    // One short of the maximum: the dialog would hide itself before the transfer ends.
    const int value = static_cast<int>(std::min<size_t>(bytes, total - 1));
    return dialog->Update(std::min(value, dialog->GetRange() - 1), message);
}

void TransferMeter::ShowDialog(const wxString& message) {
    const int style = wxPD_APP_MODAL | wxPD_AUTO_HIDE | (cancellable ? wxPD_CAN_ABORT : 0);
    const int maximum = total > 0 ? static_cast<int>(std::min<size_t>(total, INT_MAX)) : 100;
    dialog = std::make_unique<wxProgressDialog>(title, message, maximum, parent, style);
    // The dialog disables every other window; the main window is given back its own
    // state, with its controls kept from input instead.
    if (parent) {
        for (wxWindow* child : parent->GetChildren()) {
            if (!child->IsTopLevel() && child->IsThisEnabled()) {
                child->Disable();
                disabled.push_back(child);
            }
        }
        parent->Enable();
    }
}

void TransferMeter::EnableControls() {
    for (wxWindow* child : disabled)
        child->Enable();
    disabled.clear();
}

void TransferMeter::Hide() {
    dialog.reset();
    EnableControls();
    start = std::chrono::steady_clock::now();
}
