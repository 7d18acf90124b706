#include "text/script_file.h"

#include <cstring>

#include "text/text_position.h"

std::string ScriptTextFromFile(std::string_view bytes) {
    const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
    if (nul)
        bytes = bytes.substr(0, static_cast<const char*>(nul) - bytes.data());
    return DecodeWindows1252(bytes);
}

bool ScriptFileFromText(std::string_view utf8, int eolMode, std::string& bytes,
                        ScriptEncodeFailure* failure) {
    UnencodableChar bad;
    if (!EncodeWindows1252(utf8, bytes, &bad)) {
        if (failure)
            *failure = {bad, LineColumnOfOffset(utf8, bad.offset).line};
        return false;
    }
    if (eolMode != 0)
        bytes = CrLfToLf(bytes);
    return true;
}
