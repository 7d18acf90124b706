#pragma once

#include <string>
#include <string_view>

#include "text/line_ends.h"
#include "text/windows1252.h"

// Script files as they lie on disk (8-bit text, LF or CR LF line ends) and as the
// editor holds them (UTF-8).

// The editor text for a file's bytes, all of them, NUL bytes included. Line ends stay
// as they are, so that a script saves back byte for byte.
std::string ScriptTextFromFile(std::string_view bytes);

// True when the editor text begins with the byte-order mark of a file saved as UTF-16
// (FF FE or FE FF, which the code page shows as two letters). Such a file is no 8-bit
// text: every other byte of it is a NUL, and its mark would reach the instrument too.
bool StartsWithUtf16Mark(std::string_view editorText);

// Why a text cannot be written as a script file.
struct ScriptEncodeFailure {
    UnencodableChar character;
    int line = 0;  // 1-based, counted as the editor counts lines
};

// The file bytes for the editor text: with a non-zero `eolMode` every CR LF becomes
// LF first. False when the text holds a character that 8 bits cannot store.
bool ScriptFileFromText(std::string_view utf8, int eolMode, std::string& bytes,
                        ScriptEncodeFailure* failure);
