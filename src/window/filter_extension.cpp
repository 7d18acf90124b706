#include "window/filter_extension.h"

#include <wx/filedlg.h>
#include <wx/tokenzr.h>

wxString WithFilterExtension(const wxString& path, const wxString& wildcard, int filterIndex) {
    if (filterIndex < 0 || path.empty())
        return path;
    const wxArrayString parts = wxStringTokenize(wildcard, "|", wxTOKEN_RET_EMPTY_ALL);
    const size_t pattern = 2 * static_cast<size_t>(filterIndex) + 1;
    if (pattern >= parts.size())
        return path;
    // The toolkit's own rule, which its Windows dialog applies itself: a name ending in a
    // dot gets the extension after it, and "*" or "*.*" adds nothing.
    return wxFileDialogBase::AppendExtension(path, parts[pattern].Strip(wxString::both));
}
