/*
 * Carries out one port's job from start to end and gathers everything into a PortResult.
 * RunPortJob opens the line and identifies the instrument when asked or required, then runs Send
 * or Receive. For transfers it also waits out any answer still owed before returning.
 * LoadScriptToSend prepares the script once, ahead of all ports, and ScriptProblemResult turns its
 * failure into the result each port would have had. Exchange failures become text through
 * ExchangeProblemText, and ExitStatusOf maps each outcome to an exit status.
 */
#include "cli/port_job.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "link/exchange_outcome.h"
#include "link/instrument_line.h"
#include "link/port_names.h"
#include "link/quiet_line.h"
#include "link/reply_reader.h"
#include "link/script_exchange.h"
#include "link/script_receive.h"
#include "link/serial_port.h"
#include "text/escaped_bytes.h"
#include "text/file_io.h"
#include "text/line_ends.h"
#include "text/script_file.h"
#include "text/untravelling_byte.h"
#include "text/windows1252.h"

// Done is 0; a refusal or script error, both answers from the instrument, is 1; a port failure or
// cancellation is 2.
int ExitStatusOf(JobOutcome outcome) {
    switch (outcome) {
        case JobOutcome::Done:
            return kExitOk;
        case JobOutcome::Refused:
        case JobOutcome::ScriptError:
            return kExitRefused;
        case JobOutcome::PortFailed:
        case JobOutcome::Cancelled:
            break;
    }
    return kExitPortFailed;
}

namespace {

// The script language has no text values: a quote would end the instrument's form early
// and the rest of the file would run as commands; a NUL ends the script there.
std::string RefusalText(UntravellingKind kind) {
    if (kind == UntravellingKind::Quote)
        return "a double quote cannot be sent: the instrument would take it for the end "
               "of the script and run the rest as commands";
    return "a NUL byte cannot be sent: the instrument would cut the script off there";
}

}  // namespace

// problem is reset first so nothing from an earlier call remains. problem.refused marks a fault in
// the script itself, reported as a script error. A false return from reading or preparing leaves
// refused unset.
bool LoadScriptToSend(const std::string& file, ScriptToSend& script, ScriptLoadProblem& problem) {
    std::string bytes;
    problem = ScriptLoadProblem{};
    if (!ReadWholeFile(file, bytes, problem.text))
        return false;
    // The text as the editor would hold it, so the place is counted as the editor counts.
    const std::string text = ScriptTextFromFile(bytes);
    // A UTF-16 file is refused as a script fault before any byte of it is checked further.
    if (StartsWithUtf16Mark(text)) {
        problem.refused = true;
        problem.text = "saved as UTF-16: save it as plain text";
        return false;
    }
    // Only the first such byte is reported, with its line and column counted in the same text the
    // editor shows.
    if (const std::optional<UntravellingByte> bad = FirstUntravellingByte(text)) {
        problem.refused = true;
        problem.at = LineColumnOfOffset(text, bad->offset);
        problem.text = RefusalText(bad->kind);
        return false;
    }
    // The first line end found decides the ending for the whole send; for example a file whose
    // first line ends in CR LF is sent with "\r\n" throughout.
    const char* lineEnd = FirstLineEnd(text) == LineEnd::CrLf ? "\r\n" : "\n";
    script.file = file;
    script.send = PrepareSend(text, lineEnd);
    if (!script.send.command.ok) {
        problem.text = "holds a character the instrument cannot store";
        return false;
    }
    return true;
}

PortResult ScriptProblemResult(const std::string& port, const std::string& file,
                               const ScriptLoadProblem& problem) {
    PortResult result;
    result.port = port;
    result.command = LinkCommand::Send;
    result.file = file;
    // A refused script becomes a ScriptError carrying the place and message for the compiler-form
    // line. Any other problem sets only the text and leaves the outcome as PortResult starts it.
    if (problem.refused) {
        result.outcome = JobOutcome::ScriptError;
        result.problem = "the script was not sent";
        result.errorAt = problem.at;
        result.errorMessage = problem.text;
    } else {
        result.problem = "cannot send " + file + ": " + problem.text;
    }
    return result;
}

namespace {

// A hang-up, or a failure with no text of its own, gets the fixed wording.
std::string LineLostText(const DeviceFailure& failure) {
    if (failure.hungUp || failure.text.empty())
        return "the line was lost (the other end hung up)";
    return "the line was lost: " + failure.text;
}

std::string NoAnswerText(int timeoutMs) {
    return "no answer within " + std::to_string(timeoutMs) + " ms";
}

std::string NotUnderstoodText(const std::string& answer) {
    return "the answer was not understood: " + EscapedBytes(answer);
}

std::string StalledText(size_t written, size_t toWrite) {
    return "only " + std::to_string(written) + " of " + std::to_string(toWrite) +
           " bytes went out: the line stopped taking them";
}

// The limit is shown in whole seconds, rounded down by the integer division.
std::string BusyText() {
    return "the line did not go quiet: the instrument kept sending for " +
           std::to_string(kQuietLimitMs / 1000) + " s";
}

// What went wrong in an exchange that failed on the line; empty for one that did not.
std::string ExchangeProblemText(const ExchangeOutcome& outcome, const DeviceFailure& failure) {
    // Returns empty for outcomes that are not line failures, so callers must handle Accepted,
    // Refused, ErrorAt and Cancelled themselves.
    switch (outcome.result) {
        case ExchangeResult::Stalled:
            return StalledText(outcome.written, outcome.toWrite);
        case ExchangeResult::LineBusy:
            return BusyText();
        case ExchangeResult::LineLost:
            return LineLostText(failure);
        case ExchangeResult::NoAnswer:
            return NoAnswerText(outcome.timeoutMs);
        case ExchangeResult::NotUnderstood:
            return NotUnderstoodText(outcome.answer);
        case ExchangeResult::AnswerCut:
            return "the answer stopped after " + std::to_string(outcome.answer.size()) +
                   " bytes, without its closing quote";
        case ExchangeResult::QueryFailed:
            return "the query could not be written";
        case ExchangeResult::Accepted:
        case ExchangeResult::Refused:
        case ExchangeResult::ErrorAt:
        case ExchangeResult::Cancelled:
            break;
    }
    return {};
}

// Names both the port and the device path it maps to. A denied access gets a hint about the
// dialout group instead of the system's text.
std::string CannotOpenText(const std::string& port, const DeviceFailure& failure) {
    std::string text = "cannot open " + port + " (" + PortDevicePath(port) + ")";
    if (failure.accessDenied)
        return text + ": permission denied (are you in the group dialout?)";
    return failure.text.empty() ? text : text + ": " + failure.text;
}

// hooks.interrupted may be null; then the job is never treated as interrupted.
bool Interrupted(const JobHooks& hooks) {
    return hooks.interrupted && hooks.interrupted->load();
}

PortResult& Fail(PortResult& result, JobOutcome outcome, const std::string& problem) {
    result.outcome = outcome;
    result.problem = problem;
    return result;
}

// Asks the instrument who it is and judges its firmware; false when the job ends here.
bool Identify(SerialPort& port, const PortJob& job, PortResult& result) {
    // The identity is kept even when the exchange fails, and result.identified tells the reports
    // whether model and serial number may be shown.
    ReplyLine reply;
    result.identified = QueryInstrumentIdentity(port, result.identity, reply);
    const ExchangeOutcome outcome =
        IdentifyOutcome(reply, result.identified, result.identity, job.verify);
    result.dropped += outcome.dropped;
    result.check = outcome.check;
    // Accepted lets the job go on. A refusal splits on the verdict into too old or unknown model,
    // and every other result is a line failure with its text.
    switch (outcome.result) {
        case ExchangeResult::Accepted:
            return true;
        case ExchangeResult::Refused:
            if (result.check.verdict == FirmwareVerdict::TooOld)
                Fail(result, JobOutcome::Refused,
                     std::string("invalid firmware, at least version ") +
                         result.check.neededVersion + " or newer is needed");
            else
                Fail(result, JobOutcome::Refused, "unknown model, not a VARO19, VARO47 or VARO53");
            return false;
        default:
            Fail(result, JobOutcome::PortFailed,
                 "no identification: " + ExchangeProblemText(outcome, port.LastFailure()));
            return false;
    }
}

void Send(SerialPort& port, const PortJob& job, const JobHooks& hooks, PortResult& result) {
    const PreparedSend& send = job.script->send;
    const std::string& bytes = send.command.bytes;
    // The wait for the reply grows with the script's size, as SendReplyTimeoutMs computes it.
    const int timeoutMs = SendReplyTimeoutMs(send.scriptBytes);
    // No cancel: a half-sent script would leave the instrument with a broken one.
    const ReplyLine reply = ExchangeSend(port, bytes, timeoutMs, [&](size_t done) {
        result.bytes = done;
        if (hooks.progress)
            hooks.progress(done, bytes.size());
        return true;
    });
    const ExchangeOutcome outcome = SendOutcome(reply, timeoutMs);
    result.dropped += outcome.dropped;
    result.bytes = outcome.written;
    switch (outcome.result) {
        case ExchangeResult::Accepted:
            result.outcome = JobOutcome::Done;
            return;
        case ExchangeResult::ErrorAt: {
            // The same mapping the editor selects the character with.
            const EditorRange range = EditorRangeOfSendPosition(send.text, outcome.position);
            result.errorAt = LineColumnOfOffset(send.text, range.start);
            result.errorMessage = DecodeWindows1252(outcome.message);
            Fail(result, JobOutcome::ScriptError, "the instrument found an error in the script");
            return;
        }
        default:
            Fail(result, JobOutcome::PortFailed, ExchangeProblemText(outcome, port.LastFailure()));
            return;
    }
}

void Receive(SerialPort& port, const PortJob& job, const JobHooks& hooks, PortResult& result) {
    // The total is passed as 0 because the stored script's size is not known ahead. Once
    // interrupted, the callback returns false so ExchangeReceive stops. The note gives the
    // remaining wait in whole seconds rounded up, for example 2500 ms shows "3 s".
    const ReceiveOutcome received = ExchangeReceive(
        port,
        [&](size_t done) {
            result.bytes = done;
            if (hooks.progress)
                hooks.progress(done, 0);
            return !Interrupted(hooks);
        },
        {},
        [&](int limitMs) {
            if (hooks.note)
                hooks.note("cancelled, letting the rest of the stored script pass (at most " +
                           std::to_string((limitMs + 999) / 1000) + " s)");
        });
    const ExchangeOutcome outcome = ReceiveExchangeOutcome(received);
    result.bytes = outcome.answer.size();
    result.dropped += outcome.dropped;
    switch (outcome.result) {
        case ExchangeResult::Accepted:
            break;
        case ExchangeResult::Cancelled:
            Fail(result, JobOutcome::Cancelled, "receive cancelled");
            return;
        default:
            Fail(result, JobOutcome::PortFailed, ExchangeProblemText(outcome, port.LastFailure()));
            return;
    }
    // As the editor would save it: the bytes as stored, line ends as received.
    std::string bytes;
    std::string error;
    // The file is written only after a complete receive; a cancelled or failed one has already
    // returned and never calls ReplaceFileContents.
    if (!ScriptFileFromText(StoredScriptToEditorText(outcome.answer), 0, bytes, nullptr) ||
        !ReplaceFileContents(job.receiveFile, bytes, error)) {
        Fail(result, JobOutcome::PortFailed, "cannot write " + job.receiveFile + ": " + error);
        return;
    }
    result.outcome = JobOutcome::Done;
}

// The next run cannot know what this one left owed, as the port closes with the program:
// a transfer that stopped waiting waits here for the late answer and drops it, so no later
// run takes it for its own. (An identification tells its own answer from others and needs
// no such wait.)
void SettleOwedAnswer(SerialPort& port, const JobHooks& hooks, PortResult& result) {
    // The time left until the owed answer's deadline; zero or less means nothing is owed and
    // nothing waits.
    const long long owedMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 port.AnswerOwedUntil() - std::chrono::steady_clock::now())
                                 .count();
    if (owedMs <= 0 || Interrupted(hooks))
        return;
    // The shown wait is capped at kQuietLimitMs and rounded up to whole seconds, for example 1200
    // ms owed shows "2 s".
    if (hooks.note)
        hooks.note("waiting for a late answer to pass (at most " +
                   std::to_string((std::min<long long>(owedMs, kQuietLimitMs) + 999) / 1000) +
                   " s)");
    result.lateDropped = StartOnQuietLine(port).dropped;
}

}  // namespace

// The file is set before any step can fail, so every failure line and JSON object still names it.
PortResult RunPortJob(const PortJob& job, const JobHooks& hooks) {
    PortResult result;
    result.port = job.port;
    result.command = job.command;
    if (job.command == LinkCommand::Send && job.script)
        result.file = job.script->file;
    if (job.command == LinkCommand::Receive)
        result.file = job.receiveFile;
    // A Ctrl-C that came before this job started means the port is never opened.
    if (Interrupted(hooks))
        return Fail(result, JobOutcome::Cancelled, "interrupted before it began");
    SerialPort port;
    port.SetTrace(hooks.trace);
    if (OpenInstrumentLine(port, job.port) < 0)
        return Fail(result, JobOutcome::PortFailed, CannotOpenText(job.port, port.LastFailure()));
    // Identify always asks; send and receive ask first unless --no-verify cleared job.verify. A
    // failed identification ends the job with the result as it stands.
    if ((job.command == LinkCommand::Identify || job.verify) && !Identify(port, job, result))
        return result;
    switch (job.command) {
        case LinkCommand::Identify:
            result.outcome = JobOutcome::Done;
            break;
        case LinkCommand::Send:
            if (job.script)
                Send(port, job, hooks, result);
            break;
        case LinkCommand::Receive:
            Receive(port, job, hooks, result);
            break;
        case LinkCommand::Ports:
        case LinkCommand::Check:
        case LinkCommand::Find:
            break;
    }
    // Runs for send and receive whether they succeeded or failed, but never after a failed
    // identification, which has already returned.
    if (job.command != LinkCommand::Identify)
        SettleOwedAnswer(port, hooks, result);
    return result;
}
