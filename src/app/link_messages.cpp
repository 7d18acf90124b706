/*
 * Builds the translated lines that explain what went wrong on the line to the instrument. Reply
 * problems become error lines that start with "!" and end in a newline. ReplyProblemMessage picks
 * among them according to ProblemOf. CannotOpenReason returns a bare reason without a marker,
 * since it goes under a "Cannot open" line.
 */
#include "app/link_messages.h"

#include <wx/intl.h>

#include "text/escaped_bytes.h"

wxString NoAnswerMessage(int timeoutMs) {
    return wxString::Format(_("!No answer within %d ms\n"), timeoutMs);
}

wxString NotUnderstoodMessage(std::string_view answer) {
    return wxString::Format(_("!The answer was not understood: %s\n"),
                            wxString::FromUTF8(EscapedBytes(answer)));
}

wxString LineLostMessage(const DeviceFailure& failure) {
    // A hang-up, or a failure without text, gets the fixed message; otherwise the device's own
    // text is shown in the message.
    if (failure.hungUp || failure.text.empty())
        return _("!The line to the VARO was lost (the other end hung up)\n");
    return wxString::Format(_("!The line to the VARO was lost: %s\n"),
                            wxString::FromUTF8(failure.text));
}

wxString ReplyProblemMessage(const ReplyLine& reply, int timeoutMs, const DeviceFailure& failure) {
    switch (ProblemOf(reply)) {
        case ReplyProblem::LineLost:
            return LineLostMessage(failure);
        case ReplyProblem::NoAnswer:
            return NoAnswerMessage(timeoutMs);
        case ReplyProblem::NotUnderstood:
            return NotUnderstoodMessage(reply.bytes);
        case ReplyProblem::None:
            break;
    }
    // Reached only for ReplyProblem::None, so a complete reply yields an empty string.
    return wxString();
}

wxString CannotOpenReason(const DeviceFailure& failure) {
    // Empty when the open did not fail or the device gave no text. A denied access is replaced by
    // the dialout hint even when text is present.
    if (!failure.failed || failure.text.empty())
        return wxString();
    if (failure.accessDenied)
        return _("(permission denied: are you in the group dialout?)");
    return wxString::FromUTF8(failure.text);
}
