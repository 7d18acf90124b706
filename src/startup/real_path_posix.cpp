/*
 * Resolves links with realpath, frees the buffer it allocates, and converts the result with the
 * file-name encoding.
 */
#include "startup/real_path.h"

#include <cstdlib>

wxString RealPath(const wxString& path) {
    char* resolved = realpath(path.fn_str(), nullptr);
    if (!resolved)
        return path;
    wxString real(resolved, wxConvFile);
    std::free(resolved);
    return real;
}
