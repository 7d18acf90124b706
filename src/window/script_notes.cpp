#include "window/script_notes.h"

#include <wx/intl.h>

#include "text/script_file.h"
#include "text/text_position.h"
#include "text/untravelling_byte.h"
#include "text/windows1252.h"

namespace {
// The first character, as the editor's UTF-8: the mark is two such letters.
size_t FirstCharacterLength(std::string_view text) {
    return text.empty() ? 0 : Utf8CharLength(text, 0);
}
}  // namespace

wxString OpenedScriptNotes(const wxString& path, std::string_view text) {
    wxString notes;
    if (StartsWithUtf16Mark(text))
        notes +=
            wxString::Format(_("!The file %s was saved as UTF-16: save it as plain text\n"), path);
    return notes + NulBytesNote(text);
}

wxString NulBytesNote(std::string_view text) {
    const size_t nul = text.find('\0');
    if (nul == std::string_view::npos)
        return wxString();
    const LineColumn at = LineColumnOfOffset(text, nul);
    return wxString::Format(_("!The script holds NUL bytes, the first in line %d, column %d\n"),
                            at.line, at.column);
}

std::optional<SendRefusal> RefuseToSend(std::string_view text) {
    const bool utf16 = StartsWithUtf16Mark(text);
    const auto bad = FirstUntravellingByte(text);
    if (!bad && !utf16)
        return std::nullopt;
    SendRefusal refusal;
    if (bad) {
        const LineColumn at = LineColumnOfOffset(text, bad->offset);
        refusal.start = bad->offset;
        refusal.end = bad->offset + 1;
        // The script language has no text values: a quote would end the instrument's form
        // early and the rest of the script would run as commands; a NUL ends it there.
        refusal.message =
            bad->kind == UntravellingKind::Quote
                ? wxString::Format(_("!Not sent: line %d, column %d holds a double quote\n"),
                                   at.line, at.column)
                : wxString::Format(_("!Not sent: line %d, column %d holds a NUL byte\n"), at.line,
                                   at.column);
    } else {
        // Both letters of the mark: a UTF-16 file without NULs is no plain text either.
        refusal.start = 0;
        refusal.end = FirstCharacterLength(text);
        refusal.end += FirstCharacterLength(text.substr(refusal.end));
        refusal.message = _("!Not sent: the script begins with a UTF-16 mark\n");
    }
    if (utf16)
        refusal.message += _("!The script was saved as UTF-16: save it as plain text\n");
    return refusal;
}
