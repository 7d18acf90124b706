#pragma once

#include <wx/string.h>

#include <chrono>
#include <cstddef>
#include <memory>

class wxProgressDialog;
class wxWindow;

// Keeps the main window painted during a long transfer and, once the transfer has run
// for about half a second, shows how many bytes have gone so far. User input waits until
// the transfer has ended: the progress dialog is modal to the whole application, and
// before it shows only paint and size events are handled.
class TransferMeter {
  public:
    // `total` is the number of bytes expected, 0 when unknown.
    TransferMeter(wxWindow* parent, const wxString& title, size_t total, bool cancellable);
    ~TransferMeter();

    // False once the user has cancelled.
    bool Update(size_t bytes);
    // Takes the progress dialog away; a later Update waits another half second.
    void Hide();

  private:
    wxWindow* parent;
    wxString title;
    size_t total;
    bool cancellable;
    std::chrono::steady_clock::time_point start;
    std::unique_ptr<wxProgressDialog> dialog;
};
