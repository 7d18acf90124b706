#pragma once

#include <wx/string.h>

#include <cstddef>
#include <string_view>

#include "link/exchange_outcome.h"
#include "link/io_device.h"

// What happened on the line, in the user's words: the second line of a failed exchange's
// report, under the line that says it failed. Each is one error line for the output pane.

wxString NoAnswerMessage(int timeoutMs);
// The first bytes of the answer, escaped, so the user sees what came instead.
wxString NotUnderstoodMessage(std::string_view answer);
wxString LineLostMessage(const DeviceFailure& failure);
// A command that did not go out whole: how much of it did.
wxString WriteStalledMessage(size_t written, size_t toWrite);
// An instrument that kept sending, so that the exchange never began.
wxString LineBusyMessage();
// Not an error: what the exchange read and dropped before it began; empty for none.
wxString DroppedBytesMessage(size_t bytes);
// What went wrong in an exchange that failed, `failure` being the port's last; empty for
// one that did not fail on the line (accepted, refused, found an error, cancelled).
wxString ExchangeProblemMessage(const ExchangeOutcome& outcome, const DeviceFailure& failure);

// Why a port could not be opened, for the line under "Cannot open ..."; empty when the
// device gave no reason.
wxString CannotOpenReason(const DeviceFailure& failure);
