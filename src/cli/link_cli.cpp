/*
 * Runs the whole command line. It parses the arguments, then either hands off to the ports, find
 * or check command, or runs identify, send or receive on every chosen port at once. For those, the
 * script is loaded once before any thread starts, and each port gets its own thread and PortResult
 * slot. Only after all threads are joined is the progress display cleared and each result reported
 * in port order. The exit status is the highest of any port, raised to 2 when the trace file
 * cannot be written.
 */
#include "cli/link_cli.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include "cli/check_files.h"
#include "cli/cli_options.h"
#include "cli/job_report.h"
#include "cli/port_job.h"
#include "cli/port_listing.h"
#include "cli/progress_board.h"
#include "link/link_trace.h"
#include "link/port_search.h"
#include "platform/console.h"
#include "platform/program_directory.h"
#include "settings/settings_file.h"
#include "settings/settings_place.h"
#include "text/escaped_bytes.h"
#include "text/file_io.h"

namespace {

// Set by Ctrl-C; lives as long as the program.
std::atomic<bool> interrupted{false};

// Every line names ports and files as given from outside: no control character in them
// reaches the terminal as itself. (JSON escapes its own.)
void PrintLine(FILE* stream, const std::string& line) {
    // Flushed after each line so that it appears at once, even when the stream is a pipe.
    WriteText(stream, EscapedControls(line) + "\n");
    std::fflush(stream);
}

void Complain(const std::string& message) {
    PrintLine(stderr, "orvex-link: " + message);
}

// The error first, then the full usage, both on standard error, with exit status 64.
int Usage(const std::string& error) {
    Complain(error);
    WriteText(stderr, kCliUsage);
    return kExitUsage;
}

// An explicit --commands is the only place looked in; otherwise the places beside the program are
// searched.
int CheckScripts(const CliOptions& options) {
    CheckRun run;
    run.files = options.checkFiles;
    run.references = options.commands.empty() ? ReferencePlaces(ProgramDirectory())
                                              : std::vector<std::string>{options.commands};
    run.json = options.json;
    run.warningsAsErrors = options.warningsAsErrors;
    run.out = [](const std::string& line) { PrintLine(stdout, line); };
    run.err = [](const std::string& line) { PrintLine(stderr, line); };
    return CheckFiles(run);
}

// The ports named on the command line, or the one the window would use.
std::vector<std::string> PortsToUse(const CliOptions& options) {
    if (!options.ports.empty())
        return options.ports;
    ProgramSettings settings;
    ReadSettingsFile(settings, SettingsFilePath());
    return {settings.port};
}

// Dropped-byte warnings and the compiler-form line go to standard error in every output mode, so
// standard output holds only JSON objects or summary lines. --quiet hides only the summaries of
// ports that finished Done.
void Report(const CliOptions& options, const PortResult& result) {
    if (result.dropped > 0)
        Complain(result.port + ": " + DroppedBytesText(result.dropped));
    if (result.lateDropped > 0)
        Complain(result.port + ": " + LateAnswerText(result.lateDropped));
    const std::string error = CompilerErrorLine(result);
    if (!error.empty())
        PrintLine(stderr, error);
    if (options.json) {
        PrintLine(stdout, ResultJson(result));
        return;
    }
    if (!options.quiet || result.outcome != JobOutcome::Done)
        PrintLine(stdout, SummaryLine(result));
}

// A script that is not sent at all: the reason once, and for programs the object each
// port would have had.
int ReportScriptProblem(const CliOptions& options, const std::vector<std::string>& ports,
                        const ScriptLoadProblem& problem) {
    // The reason is printed once, for the first port: the compiler-form line for a refused script,
    // else a plain message. With --json each port still gets its object, and the status is the
    // worst across them: 1 for a refused script.
    int status = kExitOk;
    for (size_t i = 0; i < ports.size(); ++i) {
        const PortResult result = ScriptProblemResult(ports[i], options.file, problem);
        if (i == 0) {
            if (problem.refused)
                PrintLine(stderr, CompilerErrorLine(result));
            else
                Complain(result.problem);
        }
        if (options.json)
            PrintLine(stdout, ResultJson(result));
        status = std::max(status, ExitStatusOf(result.outcome));
    }
    return status;
}

}  // namespace

int RunLinkCli(const std::vector<std::string>& args) {
    const CliParse parse = ParseCliOptions(args);
    if (!parse.ok)
        return Usage(parse.error);
    const CliOptions& options = parse.options;
    if (options.help) {
        WriteText(stdout, kCliUsage);
        return kExitOk;
    }
    // These three commands return before PortsToUse, so they never read the settings file.
    if (options.command == LinkCommand::Ports)
        return RunPortsCommand(options.json);
    if (options.command == LinkCommand::Find)
        return RunFindCommand(options.json);
    if (options.command == LinkCommand::Check)
        return CheckScripts(options);

    const std::vector<std::string> ports = PortsToUse(options);
    ScriptToSend script;
    ScriptLoadProblem problem;
    // Loading before any port is opened means a bad script fails without touching an instrument,
    // and every thread then reads the same ScriptToSend through a pointer.
    if (options.command == LinkCommand::Send && !LoadScriptToSend(options.file, script, problem))
        return ReportScriptProblem(options, ports, problem);
    CatchInterrupt(&interrupted);

    std::unique_ptr<ProgressBoard> board;
    // The board is drawn only on a terminal and never for identify, so a redirected standard error
    // gets plain lines only.
    if (!options.quiet && options.command != LinkCommand::Identify && StandardErrorIsTerminal())
        board = std::make_unique<ProgressBoard>(
            ports, [](const std::string& text) { WriteText(stderr, text); });

    LinkTrace trace;
    // One thread and one device per port: the instruments work at the same time.
    std::vector<PortResult> results(ports.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < ports.size(); ++i) {
        PortJob job{options.command, ports[i], options.verify, &script,
                    FileForPort(options.file, ports[i])};
        // job is copied into the lambda because the loop's job goes out of scope. Everything else
        // is captured by reference and lives past the threads, since they are joined below. Each
        // thread writes only its own results[i].
        threads.emplace_back([&, i, job] {
            JobHooks hooks;
            hooks.interrupted = &interrupted;
            if (!options.traceFile.empty())
                hooks.trace = &trace;
            if (board) {
                hooks.progress = [&, i](size_t done, size_t total) {
                    board->Update(i, done, total);
                };
                hooks.note = [&, i](const std::string& text) { board->Note(i, text); };
            }
            results[i] = RunPortJob(job, hooks);
        });
    }
    // Every thread is joined before the board is cleared and results are reported, so reports
    // never mix with progress drawing and come in port order rather than finish order.
    for (std::thread& thread : threads)
        thread.join();
    if (board)
        board->Clear();

    int status = kExitOk;
    for (const PortResult& result : results) {
        Report(options, result);
        // The worst status wins. For example one port done (0) and one refused (1) gives 1, and a
        // port failure anywhere gives 2.
        status = std::max(status, ExitStatusOf(result.outcome));
    }
    std::string error;
    // The trace file is written once, after every port has finished, with everything recorded from
    // the start (Since(0)).
    if (!options.traceFile.empty() &&
        !ReplaceFileContents(options.traceFile, TraceText(trace.Since(0), false), error)) {
        Complain("cannot write the trace " + options.traceFile + ": " + error);
        status = std::max(status, kExitPortFailed);
    }
    return status;
}
