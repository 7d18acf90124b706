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

// Asks the user for a file; no value when the prompt was cancelled.
std::optional<wxString> PromptForFile(wxWindow* parent, const FilePromptRequest& request);

// The native file dialog cannot be driven by tests, so they answer in its place.
using FilePromptHandler =
    std::function<std::optional<wxString>(wxWindow* parent, const FilePromptRequest& request)>;
void SetFilePromptHandler(FilePromptHandler handler);  // an empty handler restores the dialog
