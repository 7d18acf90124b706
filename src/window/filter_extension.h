#pragma once

#include <wx/string.h>

// `path` as a save should write it: when its name has no extension and the filter chosen
// (`filterIndex`, from 0, in the file dialog's `wildcard` "text|pattern|text|pattern")
// stands for one extension, such as "*.scp", that extension is added. A name typed with an
// extension of its own, or a filter for any file, leaves the path as it is.
wxString WithFilterExtension(const wxString& path, const wxString& wildcard, int filterIndex);
