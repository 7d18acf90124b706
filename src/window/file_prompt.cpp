#include "window/file_prompt.h"

#include <wx/filedlg.h>
#include <wx/intl.h>

#include "window/filter_extension.h"

namespace {
FilePromptHandler& Handler() {
    static FilePromptHandler handler;
    return handler;
}
}  // namespace

wxString WithAllFilesFilter(const wxString& scriptFilter) {
    // The toolkit's own pattern for every file: "*.*" on Windows, where every name
    // matches it, "*" elsewhere, where "*.*" would miss names without a dot.
    return scriptFilter + "|" + _("All files (*.*)") + "|" + wxALL_FILES_PATTERN;
}

std::optional<wxString> PromptForFile(wxWindow* parent, const FilePromptRequest& request) {
    if (Handler())
        return Handler()(parent, request);
    // No question before overwriting: choosing an existing file in Save As replaces it.
    wxFileDialog dialog(parent, request.message, request.defaultDir, wxEmptyString,
                        request.wildcard, request.save ? wxFD_SAVE : wxFD_OPEN);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    if (request.save)
        return WithFilterExtension(dialog.GetPath(), request.wildcard, dialog.GetFilterIndex());
    return dialog.GetPath();
}

void SetFilePromptHandler(FilePromptHandler handler) {
    Handler() = std::move(handler);
}
