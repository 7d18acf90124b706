#pragma once

#include <wx/string.h>

#include <string_view>

#include "link/io_device.h"
#include "link/reply_reader.h"

// What happened on the line, in the user's words: the second line of a failed exchange's
// report, under the line that says it failed. Each is one error line for the output pane.

wxString NoAnswerMessage(int timeoutMs);
// The first bytes of the answer, escaped, so the user sees what came instead.
wxString NotUnderstoodMessage(std::string_view answer);
wxString LineLostMessage(const DeviceFailure& failure);
// Whichever of the three a reply line calls for; empty for a complete reply.
wxString ReplyProblemMessage(const ReplyLine& reply, int timeoutMs, const DeviceFailure& failure);

// Why a port could not be opened, for the line under "Cannot open ..."; empty when the
// device gave no reason.
wxString CannotOpenReason(const DeviceFailure& failure);
