/*
 * Finds the directory of the running program. The first command-line word is used when it leads to
 * an existing file, made absolute against the working directory if needed. Otherwise the
 * executable path the toolkit reports is used. Links are resolved before the last path part is cut
 * off.
 */
#include "startup/program_location.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "startup/real_path.h"

namespace {

// A leading slash or backslash, or a drive letter and colon, counts as absolute; so "C:prog"
// counts too.
bool IsAbsolute(const wxString& word) {
    if (word.empty())
        return false;
    if (word[0] == '/' || word[0] == '\\')
        return true;
    return word.length() >= 2 && wxIsalpha(word[0]) && word[1] == ':';
}

// The text before the last slash or backslash; "C:." for a bare drive-letter path.
wxString PathPart(const wxString& path) {
    const size_t cut = path.find_last_of("/\\");
    if (cut != wxString::npos)
        return path.substr(0, cut);
    // "C:prog" gives "C:.", the working directory of that drive.
    if (path.length() >= 2 && wxIsalpha(path[0]) && path[1] == ':')
        return path.substr(0, 2) + ".";
    return wxString();
}

}  // namespace

wxString DirectoryFromFirstWord(const wxString& firstWord) {
    wxString path;
    if (IsAbsolute(firstWord)) {
        path = firstWord;
    } else {
        path = wxGetCwd();
        // This keeps a working directory of "/" from getting a second separator.
        if (!path.EndsWith(wxFILE_SEP_PATH))
            path += wxFILE_SEP_PATH;
        path += firstWord;
        // A relative word that is not found here, for example one found through PATH, gives an
        // empty result.
        if (!wxFileExists(path))
            return wxString();
    }
    return PathPart(path);
}

wxString ExecutableDirectory(const wxString& firstWord) {
    wxString path = IsAbsolute(firstWord) ? firstWord : wxGetCwd() + wxFILE_SEP_PATH + firstWord;
    if (firstWord.empty() || !wxFileExists(path)) {
        path = wxStandardPaths::Get().GetExecutablePath();
        // Only this fallback skips the link resolution below.
        if (path.empty())
            return DirectoryFromFirstWord(firstWord);
    }
    // Links are resolved before cutting, so a link in another directory leads to the real
    // program's directory.
    return PathPart(RealPath(path));
}
