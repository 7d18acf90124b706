#include "window/path_text.h"

// The file functions take UTF-8 and call the system's wide-character functions, so
// every name the user can type survives the way down.
std::string PathBytes(const wxString& path) {
    const wxScopedCharBuffer bytes = path.utf8_str();
    return std::string(bytes.data(), bytes.length());
}

wxString PathText(const std::string& bytes) {
    return wxString::FromUTF8(bytes.data(), bytes.size());
}
