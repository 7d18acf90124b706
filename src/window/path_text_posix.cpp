#include "window/path_text.h"

// The file-name encoding the toolkit uses for the system's calls (UTF-8 unless the
// environment says otherwise), so a name reaches the same file it would reach there.
std::string PathBytes(const wxString& path) {
    const wxCharBuffer bytes = path.fn_str();
    return std::string(bytes.data(), bytes.length());
}

wxString PathText(const std::string& bytes) {
    return wxString(bytes.c_str(), wxConvFile);
}
