#pragma once

#include <wx/string.h>

// The path with every symbolic link on it followed, so that a program started through
// a link finds the real program's directory; the path as it stands when it cannot be
// resolved.
wxString RealPath(const wxString& path);
