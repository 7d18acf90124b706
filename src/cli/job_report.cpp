/*
 * Formats one port's PortResult, or one found port, as text. The text can be a human summary line,
 * a compiler-style error line, or a JSON object on a single line. The name helpers index fixed
 * string arrays by an enumeration's numeric value, so each array has to follow its enumeration's
 * order. Model text from the instrument is decoded from Windows-1252 before it joins any line, and
 * JSON output replaces bytes that are not UTF-8 instead of failing.
 */
#include "cli/job_report.h"

#include <nlohmann/json.hpp>

#include "text/windows1252.h"

namespace {

// Names for the JSON output, in the order of their enumerations.
const char* CommandName(LinkCommand command) {
    static const char* const kNames[] = {"identify", "send", "receive", "ports", "check"};
    return kNames[static_cast<int>(command)];
}

// Indexed by the outcome's numeric value; a new JobOutcome needs its name at the matching place.
const char* OutcomeName(JobOutcome outcome) {
    static const char* const kNames[] = {"done", "refused", "script error", "port failed",
                                         "cancelled"};
    return kNames[static_cast<int>(outcome)];
}

const char* VerdictName(FirmwareVerdict verdict) {
    static const char* const kNames[] = {"accepted", "too old", "unknown model"};
    return kNames[static_cast<int>(verdict)];
}

// The model as the instrument wrote it, in 8-bit text, for a UTF-8 terminal or file.
std::string Model(const PortResult& result) {
    return DecodeWindows1252(result.identity.model);
}

std::string Identity(const PortResult& result) {
    return Model(result) + ", serial number " + std::to_string(result.identity.serialNumber) +
           ", firmware " + FormatFirmwareVersion(result.identity.firmwareVersion);
}

// Only a too-old verdict carries extra text: the firmware version the check asked for.
std::string Verdict(const PortResult& result) {
    if (result.check.verdict == FirmwareVerdict::TooOld)
        return std::string("too old (") + result.check.neededVersion + " or newer is needed)";
    return VerdictName(result.check.verdict);
}

// " <word> VARO19 12345" when the instrument was identified, else nothing.
std::string Instrument(const PortResult& result, const char* word) {
    if (!result.identified)
        return "";
    return std::string(" ") + word + " " + Model(result) + " " +
           std::to_string(result.identity.serialNumber);
}

}  // namespace

// Only a Done identify, send or receive gets its own wording. Every other case, including Done for
// the other commands, falls through to the outcome lines below. For example a finished send reads
// "com1: a.scp accepted by MODEL 12345 (812 bytes sent)".
std::string SummaryLine(const PortResult& result) {
    const std::string head = result.port + ": ";
    if (result.outcome == JobOutcome::Done) {
        switch (result.command) {
            case LinkCommand::Identify:
                return head + Identity(result) + ", " + Verdict(result);
            case LinkCommand::Send:
                return head + result.file + " accepted" + Instrument(result, "by") + " (" +
                       std::to_string(result.bytes) + " bytes sent)";
            case LinkCommand::Receive:
                return head + "stored script" + Instrument(result, "of") + " written to " +
                       result.file + " (" + std::to_string(result.bytes) + " bytes received)";
            case LinkCommand::Ports:
            case LinkCommand::Check:
            case LinkCommand::Find:
                break;
        }
    }
    if (result.outcome == JobOutcome::ScriptError)
        return head + result.file + " refused" + Instrument(result, "by") + ": error in line " +
               std::to_string(result.errorAt.line) + ", column " +
               std::to_string(result.errorAt.column);
    // A refusal concerns the instrument itself, so the line names model, serial number and
    // firmware before the reason.
    if (result.outcome == JobOutcome::Refused)
        return head + Identity(result) + ": " + result.problem;
    // Port failures and cancellations, whose problem text already says what happened.
    return head + result.problem;
}

// The same place as the summary line, in a form that editors and build logs can jump to.
std::string CompilerErrorLine(const PortResult& result) {
    if (result.outcome != JobOutcome::ScriptError)
        return {};
    return result.file + ":" + std::to_string(result.errorAt.line) + ":" +
           std::to_string(result.errorAt.column) + ": error: " + result.errorMessage;
}

// For example 1 gives "dropped 1 byte ..." and 212 gives "dropped 212 bytes ...".
std::string DroppedBytesText(size_t bytes) {
    return "dropped " + std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes") +
           " left over from an earlier exchange";
}

std::string LateAnswerText(size_t bytes) {
    return "a late answer came after the wait and was dropped (" + std::to_string(bytes) +
           (bytes == 1 ? " byte)" : " bytes)");
}

// Fields beyond port, command, result and exit appear only where they mean something: problem when
// not done, identity when identified, file and bytes for send and receive, dropped when above
// zero, error for a script error. dump with indent -1 keeps the object on one line.
std::string ResultJson(const PortResult& result) {
    nlohmann::json json = {{"port", result.port},
                           {"command", CommandName(result.command)},
                           {"result", OutcomeName(result.outcome)},
                           {"exit", ExitStatusOf(result.outcome)}};
    if (result.outcome != JobOutcome::Done)
        json["problem"] = result.problem;
    if (result.identified) {
        json["model"] = Model(result);
        json["serialNumber"] = result.identity.serialNumber;
        json["firmware"] = FormatFirmwareVersion(result.identity.firmwareVersion);
        json["verdict"] = VerdictName(result.check.verdict);
        if (result.check.verdict == FirmwareVerdict::TooOld)
            json["neededFirmware"] = result.check.neededVersion;
    }
    if (result.command == LinkCommand::Send || result.command == LinkCommand::Receive) {
        json["file"] = result.file;
        json["bytes"] = result.bytes;
    }
    if (result.dropped > 0)
        json["dropped"] = result.dropped;
    if (result.outcome == JobOutcome::ScriptError)
        json["error"] = {{"line", result.errorAt.line},
                         {"column", result.errorAt.column},
                         {"message", result.errorMessage}};
    // Bytes from the instrument that are no UTF-8 are replaced, not a reason to fail.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Indexed by PortState's numeric value, so the array follows the enumeration's order.
const char* PortStateName(PortState state) {
    static const char* const kNames[] = {"free", "in use", "not permitted", "not usable",
                                         "not responding"};
    return kNames[static_cast<int>(state)];
}

// A free port shows no reason. For example state "in use" with the reason "in use by minicom"
// prints only the reason, while "not permitted" with "Permission denied" prints "not permitted
// (Permission denied)".
std::string PortStateText(const FoundPort& port) {
    const std::string state = PortStateName(port.state);
    if (port.reason.empty() || port.state == PortState::Free)
        return state;
    // The system's words often say the state already ("in use by minicom ...").
    if (port.reason.compare(0, state.size(), state) == 0)
        return port.reason;
    return state + " (" + port.reason + ")";
}

std::string PortLine(const FoundPort& port) {
    return port.name + " " + port.device + " " + PortStateText(port);
}

// The reason is added whenever there is one, even for a free port, unlike PortStateText.
std::string PortJson(const FoundPort& port) {
    nlohmann::json json = {
        {"port", port.name}, {"device", port.device}, {"state", PortStateName(port.state)}};
    if (!port.reason.empty())
        json["reason"] = port.reason;
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
