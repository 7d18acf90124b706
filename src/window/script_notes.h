#pragma once

#include <wx/string.h>

#include <optional>
#include <string_view>

// What the output pane says about a script that holds bytes the instrument cannot take
// (a double quote, a NUL, the mark of a file saved as UTF-16), with the place of the
// first one. `text` is the editor's UTF-8, NUL bytes included.

// The lines written when such a script has been opened; empty when there is nothing to say.
wxString OpenedScriptNotes(const wxString& path, std::string_view text);
// The line about NUL bytes alone (a received script has no file to blame).
wxString NulBytesNote(std::string_view text);

// Why the script cannot be sent: the error lines, and the editor range (byte offsets, end
// exclusive) to select so the user sees what stands in the way. None when it can be sent.
struct SendRefusal {
    wxString message;
    size_t start = 0;
    size_t end = 0;
};
std::optional<SendRefusal> RefuseToSend(std::string_view text);
