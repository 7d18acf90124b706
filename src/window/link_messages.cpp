/*
 * Builds the lines the output pane shows about exchanges with the instrument and about ports that
 * will not open, each text going through the translation catalogue. The error lines begin with "!"
 * and end with a line feed, so each is one pane line. ExchangeProblemMessage picks one of the
 * other builders by the outcome's result and returns an empty string for results that left the
 * line working, so a caller can test for empty before writing.
 */
#include "window/link_messages.h"

#include <wx/intl.h>

#include "link/quiet_line.h"
#include "text/escaped_bytes.h"

wxString NoAnswerMessage(int timeoutMs) {
    return wxString::Format(_("!No answer within %d ms\n"), timeoutMs);
}

wxString NotUnderstoodMessage(std::string_view answer) {
    return wxString::Format(_("!The answer was not understood: %s\n"),
                            wxString::FromUTF8(EscapedBytes(answer)));
}

wxString LineLostMessage(const DeviceFailure& failure) {
    // A hang-up, or a failure that carries no text, gets the fixed wording; otherwise the device's
    // own text follows the colon.
    if (failure.hungUp || failure.text.empty())
        return _("!The line to the VARO was lost (the other end hung up)\n");
    return wxString::Format(_("!The line to the VARO was lost: %s\n"),
                            wxString::FromUTF8(failure.text));
}

wxString WriteStalledMessage(size_t written, size_t toWrite) {
    // The counts are cast to unsigned long to match %lu, whatever width size_t has.
    return wxString::Format(_("!Only %lu of %lu bytes went out: the line stopped taking them\n"),
                            static_cast<unsigned long>(written),
                            static_cast<unsigned long>(toWrite));
}

wxString LineBusyMessage() {
    // The limit is kept in milliseconds; integer division drops the remainder, so 2500 ms would
    // read as 2 s.
    return wxString::Format(_("!The line did not go quiet: the VARO kept sending for %d s\n"),
                            kQuietLimitMs / 1000);
}

wxString DroppedBytesMessage(size_t bytes) {
    // None dropped gives an empty string, which the caller can append as nothing.
    if (bytes == 0)
        return wxString();
    return wxString::Format(
        wxPLURAL("dropped %lu byte left over from an earlier exchange\n",
                 "dropped %lu bytes left over from an earlier exchange\n", bytes),
        static_cast<unsigned long>(bytes));
}

wxString ExchangeProblemMessage(const ExchangeOutcome& outcome, const DeviceFailure& failure) {
    switch (outcome.result) {
        case ExchangeResult::Stalled:
            return WriteStalledMessage(outcome.written, outcome.toWrite);
        case ExchangeResult::LineBusy:
            return LineBusyMessage();
        case ExchangeResult::LineLost:
            return LineLostMessage(failure);
        case ExchangeResult::NoAnswer:
            return NoAnswerMessage(outcome.timeoutMs);
        case ExchangeResult::NotUnderstood:
            return NotUnderstoodMessage(outcome.answer);
        case ExchangeResult::AnswerCut:
            // The count is of the bytes that did arrive before the answer broke off.
            return wxString::Format(
                _("!The answer stopped after %lu bytes, without its closing quote\n"),
                static_cast<unsigned long>(outcome.answer.size()));
        // These results are not line failures and fall through to the empty string below.
        case ExchangeResult::Accepted:
        case ExchangeResult::Refused:
        case ExchangeResult::ErrorAt:
        case ExchangeResult::QueryFailed:
        case ExchangeResult::Cancelled:
            break;
    }
    return wxString();
}

wxString CannotOpenReason(const DeviceFailure& failure) {
    // The permission hint is given only when the failure also has text; a failure with no text, or
    // no failure, gives an empty reason.
    if (!failure.failed || failure.text.empty())
        return wxString();
    if (failure.accessDenied)
        return _("(permission denied: are you in the group dialout?)");
    return wxString::FromUTF8(failure.text);
}
