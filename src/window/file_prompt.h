#pragma once

#include <wx/string.h>

#include <functional>
#include <optional>

class wxWindow;

// What a file prompt asks for; the texts are already translated.
struct FilePromptRequest {
    bool save = false;
    wxString message;
    wxString defaultDir;
    wxString wildcard;
};

// The dialog's filter list: `scriptFilter` first, as the one chosen at the start, then
// every file, so a script named otherwise (or a copy with another ending) can be
// reached too. The second pattern matches every name on the running system, also one
// without a dot.
wxString WithAllFilesFilter(const wxString& scriptFilter);

// Asks the user for a file; no value when the prompt was cancelled.
std::optional<wxString> PromptForFile(wxWindow* parent, const FilePromptRequest& request);

// The native file dialog cannot be driven by tests, so they answer in its place.
using FilePromptHandler =
    std::function<std::optional<wxString>(wxWindow* parent, const FilePromptRequest& request)>;
void SetFilePromptHandler(FilePromptHandler handler);  // an empty handler restores the dialog
