#pragma once

#include <wx/string.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

class wxProgressDialog;
class wxWindow;

// A count as the user's language writes it, its thousands grouped ("20,508").
wxString GroupedNumber(size_t count);

// Keeps the main window responsive during a long transfer and, once the transfer has run
// for about half a second, shows how many bytes have gone so far (of how many, when that
// is known), redrawn at most ten times a second. Before the progress dialog shows, the
// window handles all its events (the caller keeps the script and the port safe from
// them); while it shows the window's controls are disabled. The window itself stays
// enabled, so that a close asked for by the window manager still reaches it (a disabled
// window never hears of it).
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
    void ShowDialog(const wxString& message);
    void EnableControls();

    wxWindow* parent;
    wxString title;
    size_t total;
    bool cancellable;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point drawn;
    std::unique_ptr<wxProgressDialog> dialog;
    std::vector<wxWindow*> disabled;  // the window's controls this meter disabled
};
