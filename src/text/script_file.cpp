/*
 * Converts between a script file's 8-bit bytes and the editor's UTF-8 through the Windows-1252
 * code page, and reports the line of the first character that the code page cannot store.
 */
#include "text/script_file.h"

#include "text/text_position.h"

std::string ScriptTextFromFile(std::string_view bytes) {
    return DecodeWindows1252(bytes);
}

bool StartsWithUtf16Mark(std::string_view editorText) {
    // The marks as the editor holds them: U+00FF U+00FE (little-endian) and the reverse.
    const std::string_view littleEndian = "\xC3\xBF\xC3\xBE", bigEndian = "\xC3\xBE\xC3\xBF";
    return editorText.substr(0, 4) == littleEndian || editorText.substr(0, 4) == bigEndian;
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
