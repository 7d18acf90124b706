#include "text/script_file.h"

#include <cstring>

std::string ScriptTextFromFile(std::string_view bytes) {
    const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
    if (nul)
        bytes = bytes.substr(0, static_cast<const char*>(nul) - bytes.data());
    return DecodeWindows1252(bytes);
}

namespace {

// Lines end at LF, at CR LF and at a lone CR, as in the editor.
int LineOfOffset(std::string_view text, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')))
            ++line;
    }
    return line;
}

}  // namespace

bool ScriptFileFromText(std::string_view utf8, int eolMode, std::string& bytes,
                        ScriptEncodeFailure* failure) {
    UnencodableChar bad;
    if (!EncodeWindows1252(utf8, bytes, &bad)) {
        if (failure)
            *failure = {bad, LineOfOffset(utf8, bad.offset)};
        return false;
    }
    if (eolMode != 0)
        bytes = CrLfToLf(bytes);
    return true;
}
