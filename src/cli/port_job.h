#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

#include "cli/cli_options.h"
#include "link/instrument_identity.h"
#include "link/script_send.h"
#include "text/text_position.h"

// One port's share of an orvex-link run: open the line, identify the instrument, and send
// or receive, each port on a device of its own, so several can run on threads side by side.

enum class JobOutcome {
    Done,         // everything asked was done
    Refused,      // the instrument's firmware or model was refused
    ScriptError,  // the instrument found an error in the script
    PortFailed,   // the port could not be opened or used, or the file not written
    Cancelled,    // the user interrupted a receive
};

int ExitStatusOf(JobOutcome outcome);

struct PortResult {
    std::string port;
    LinkCommand command = LinkCommand::Identify;
    JobOutcome outcome = JobOutcome::PortFailed;
    std::string problem;  // in plain English, when the outcome is not Done

    bool identified = false;  // `identity` and `check` hold the instrument's answer
    InstrumentIdentity identity;
    FirmwareCheck check;

    std::string file;  // the script sent, or the file received into
    size_t bytes = 0;  // bytes written to the line (send) or received (receive)

    // ScriptError: where the instrument found the error, and what it said of it.
    LineColumn errorAt;
    std::string errorMessage;
};

// A script read for sending, shared by every port's job.
struct ScriptToSend {
    std::string file;  // as named on the command line
    PreparedSend send;
};

// Reads and prepares `file`; false with the reason in `error`.
bool LoadScriptToSend(const std::string& file, ScriptToSend& script, std::string& error);

struct PortJob {
    LinkCommand command = LinkCommand::Identify;
    std::string port;
    bool verify = true;
    const ScriptToSend* script = nullptr;  // for Send
    std::string receiveFile;               // for Receive, {port} already replaced
};

class LinkTrace;

struct JobHooks {
    // Bytes moved so far and, when known, of how many.
    std::function<void(size_t done, size_t total)> progress;
    // Raised by Ctrl-C: a receive stops, a send goes on to its end.
    const std::atomic<bool>* interrupted = nullptr;
    // Every byte the port moves goes here too (null: nowhere).
    LinkTrace* trace = nullptr;
};

PortResult RunPortJob(const PortJob& job, const JobHooks& hooks = {});
