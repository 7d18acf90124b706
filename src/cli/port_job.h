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
    // Bytes left over from an earlier exchange, read and dropped before this one's.
    size_t dropped = 0;
    // Bytes of an answer that came after this job stopped waiting for it, dropped before
    // the port was closed.
    size_t lateDropped = 0;

    // ScriptError: where the instrument found the error, and what it said of it.
    LineColumn errorAt;
    std::string errorMessage;
};

// A script read for sending, shared by every port's job.
struct ScriptToSend {
    std::string file;  // as named on the command line
    PreparedSend send;
};

// Why a script file was not made ready for sending.
struct ScriptLoadProblem {
    bool refused = false;  // readable, but holding what can never be sent: at `at`
    LineColumn at;         // where, as the editor counts (when refused)
    std::string text;      // in plain English
};

// Reads and prepares `file`; false with the reason in `problem`. Nothing is sent of a
// script that would not arrive whole: one holding a double quote or a NUL, or one saved
// as UTF-16.
bool LoadScriptToSend(const std::string& file, ScriptToSend& script, ScriptLoadProblem& problem);

// The result a port would have had for a script that never went out.
PortResult ScriptProblemResult(const std::string& port, const std::string& file,
                               const ScriptLoadProblem& problem);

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
    // What the job waits for when that is not bytes moving (a cancelled receive letting
    // the rest of the answer pass).
    std::function<void(const std::string& text)> note;
    // Every byte the port moves goes here too (null: nowhere).
    LinkTrace* trace = nullptr;
};

PortResult RunPortJob(const PortJob& job, const JobHooks& hooks = {});
