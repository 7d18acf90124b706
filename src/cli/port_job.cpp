#include "cli/port_job.h"

#include "link/instrument_line.h"
#include "link/port_names.h"
#include "link/reply_reader.h"
#include "link/script_exchange.h"
#include "link/script_receive.h"
#include "link/serial_port.h"
#include "text/escaped_bytes.h"
#include "text/file_io.h"
#include "text/line_ends.h"
#include "text/script_file.h"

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

bool LoadScriptToSend(const std::string& file, ScriptToSend& script, std::string& error) {
    std::string bytes;
    if (!ReadWholeFile(file, bytes, error))
        return false;
    // As the editor opens it: 8-bit text up to the first NUL, its own line ends kept.
    const std::string text = ScriptTextFromFile(bytes);
    const char* lineEnd = FirstLineEnd(text) == LineEnd::CrLf ? "\r\n" : "\n";
    script.file = file;
    script.send = PrepareSend(text, lineEnd);
    if (!script.send.command.ok) {
        error = "holds a character the instrument cannot store";
        return false;
    }
    return true;
}

namespace {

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

std::string ReplyProblemText(const ReplyLine& reply, bool understood, int timeoutMs,
                             const DeviceFailure& failure) {
    switch (ProblemOf(reply, understood)) {
        case ReplyProblem::LineLost:
            return LineLostText(failure);
        case ReplyProblem::NoAnswer:
            return NoAnswerText(timeoutMs);
        case ReplyProblem::NotUnderstood:
            return NotUnderstoodText(reply.bytes);
        case ReplyProblem::None:
            break;
    }
    return {};
}

std::string CannotOpenText(const std::string& port, const DeviceFailure& failure) {
    std::string text = "cannot open " + port + " (" + PortDevicePath(port) + ")";
    if (failure.accessDenied)
        return text + ": permission denied (are you in the group dialout?)";
    return failure.text.empty() ? text : text + ": " + failure.text;
}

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
    ReplyLine reply;
    result.identified = QueryInstrumentIdentity(port, result.identity, reply);
    if (!result.identified) {
        Fail(result, JobOutcome::PortFailed,
             "no identification: " +
                 ReplyProblemText(reply, false, kIdentifyTimeoutMs, port.LastFailure()));
        return false;
    }
    result.check = CheckFirmware(result.identity);
    if (!job.verify || result.check.verdict == FirmwareVerdict::Accepted)
        return true;
    if (result.check.verdict == FirmwareVerdict::TooOld)
        Fail(result, JobOutcome::Refused,
             std::string("invalid firmware, at least version ") + result.check.neededVersion +
                 " or newer is needed");
    else
        Fail(result, JobOutcome::Refused, "unknown model, not a VARO19, VARO47 or VARO53");
    return false;
}

void Send(SerialPort& port, const PortJob& job, const JobHooks& hooks, PortResult& result) {
    const PreparedSend& send = job.script->send;
    const std::string& bytes = send.command.bytes;
    const int timeoutMs = SendReplyTimeoutMs(send.scriptBytes);
    // No cancel: a half-sent script would leave the instrument with a broken one.
    const ReplyLine reply = ExchangeSend(port, bytes, timeoutMs, [&](size_t done) {
        result.bytes = done;
        if (hooks.progress)
            hooks.progress(done, bytes.size());
        return true;
    });
    const SendReply answer = ParseSendReply(reply.bytes);
    if (reply.end != LinkEnd::Done || !answer.hasNumber) {
        Fail(result, JobOutcome::PortFailed,
             ReplyProblemText(reply, answer.hasNumber, timeoutMs, port.LastFailure()));
        return;
    }
    if (answer.accepted) {
        result.outcome = JobOutcome::Done;
        return;
    }
    // The same mapping the editor selects the character with.
    const EditorRange range = EditorRangeOfSendPosition(send.text, answer.position);
    result.errorAt = LineColumnOfOffset(send.text, range.start);
    result.errorMessage = DecodeWindows1252(answer.message);
    Fail(result, JobOutcome::ScriptError, "the instrument found an error in the script");
}

void Receive(SerialPort& port, const PortJob& job, const JobHooks& hooks, PortResult& result) {
    const ReceiveOutcome outcome = ExchangeReceive(port, [&](size_t done) {
        result.bytes = done;
        if (hooks.progress)
            hooks.progress(done, 0);
        return !Interrupted(hooks);
    });
    result.bytes = outcome.answer.size();
    switch (outcome.status) {
        case ReceiveStatus::Received:
            break;
        case ReceiveStatus::QueryFailed:
            Fail(result, JobOutcome::PortFailed, "the query could not be written");
            return;
        case ReceiveStatus::Incomplete:
            Fail(result, JobOutcome::PortFailed,
                 outcome.answer.empty()
                     ? NoAnswerText(kReceiveQuietLimitMs)
                     : "the answer stopped after " + std::to_string(outcome.answer.size()) +
                           " bytes, without its closing quote");
            return;
        case ReceiveStatus::TooManyQuotes:
            Fail(result, JobOutcome::PortFailed, NotUnderstoodText(outcome.answer));
            return;
        case ReceiveStatus::LineLost:
            Fail(result, JobOutcome::PortFailed, LineLostText(port.LastFailure()));
            return;
        case ReceiveStatus::Cancelled:
            Fail(result, JobOutcome::Cancelled, "receive cancelled");
            return;
    }
    // As the editor would save it: the bytes as stored, line ends as received.
    std::string bytes;
    std::string error;
    if (!ScriptFileFromText(StoredScriptToEditorText(outcome.answer), 0, bytes, nullptr) ||
        !ReplaceFileContents(job.receiveFile, bytes, error)) {
        Fail(result, JobOutcome::PortFailed, "cannot write " + job.receiveFile + ": " + error);
        return;
    }
    result.outcome = JobOutcome::Done;
}

}  // namespace

PortResult RunPortJob(const PortJob& job, const JobHooks& hooks) {
    PortResult result;
    result.port = job.port;
    result.command = job.command;
    if (job.command == LinkCommand::Send && job.script)
        result.file = job.script->file;
    if (job.command == LinkCommand::Receive)
        result.file = job.receiveFile;
    if (Interrupted(hooks))
        return Fail(result, JobOutcome::Cancelled, "interrupted before it began");
    SerialPort port;
    if (OpenInstrumentLine(port, job.port) < 0)
        return Fail(result, JobOutcome::PortFailed, CannotOpenText(job.port, port.LastFailure()));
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
        case LinkCommand::Find:
            break;
    }
    return result;
}
