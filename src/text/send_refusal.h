#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Why a script must not go to the instrument, found before anything is written to the
// line. Each front end words the reason in its own language; this says only what and where.
enum class SendRefusalReason {
    Quote,  // a double quote: it would end the instrument's form early
    Nul,    // a NUL byte: the instrument's text ends there
    Utf16,  // the file starts with a UTF-16 byte-order mark: every other byte is a NUL
};

struct SendRefusal {
    SendRefusalReason reason = SendRefusalReason::Quote;
    size_t offset = 0;  // byte offset in the text given; 0 for Utf16
};

// The reason to refuse `script`, or none. `script` may be a file's 8-bit bytes or the
// editor's UTF-8 text: a byte-order mark is recognised in both forms (as bytes, and as
// the two characters the code page shows for them), so a UTF-16 file is named as such
// instead of by its first NUL.
std::optional<SendRefusal> FindSendRefusal(std::string_view script);
