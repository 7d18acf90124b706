#include "cli/link_cli.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

#include "cli/cli_options.h"
#include "cli/console.h"
#include "cli/job_report.h"
#include "cli/port_job.h"
#include "cli/port_listing.h"
#include "cli/progress_board.h"
#include "settings/settings_file.h"

namespace {

// Set by Ctrl-C; lives as long as the program.
std::atomic<bool> interrupted{false};

void PrintLine(FILE* stream, const std::string& line) {
    std::fputs((line + "\n").c_str(), stream);
    std::fflush(stream);
}

void Complain(const std::string& message) {
    PrintLine(stderr, "orvex-link: " + message);
}

int Usage(const std::string& error) {
    Complain(error);
    std::fputs(kCliUsage, stderr);
    return kExitUsage;
}

// The ports named on the command line, or the one the window would use.
std::vector<std::string> PortsToUse(const CliOptions& options) {
    if (!options.ports.empty())
        return options.ports;
    ProgramSettings settings;
    ReadSettingsFile(settings, "orvex.ini");
    return {settings.port};
}

void Report(const CliOptions& options, const PortResult& result) {
    const std::string error = CompilerErrorLine(result);
    if (!error.empty())
        PrintLine(stderr, error);
    if (options.json) {
        PrintLine(stdout, ResultJson(result));
        return;
    }
    // An identification is the answer asked for, so it is printed even when quiet.
    if (!options.quiet || result.outcome != JobOutcome::Done ||
        result.command == LinkCommand::Identify)
        PrintLine(stdout, SummaryLine(result));
}

}  // namespace

int RunLinkCli(const std::vector<std::string>& args) {
    const CliParse parse = ParseCliOptions(args);
    if (!parse.ok)
        return Usage(parse.error);
    const CliOptions& options = parse.options;
    if (options.help) {
        std::fputs(kCliUsage, stdout);
        return kExitOk;
    }
    if (options.command == LinkCommand::Ports)
        return RunPortsCommand(options.json);
    if (options.command == LinkCommand::Find)
        return RunFindCommand(options.json);

    ScriptToSend script;
    if (options.command == LinkCommand::Send) {
        std::string error;
        if (!LoadScriptToSend(options.file, script, error)) {
            Complain("cannot send " + options.file + ": " + error);
            return kExitPortFailed;
        }
    }
    const std::vector<std::string> ports = PortsToUse(options);
    CatchInterrupt(&interrupted);

    std::unique_ptr<ProgressBoard> board;
    if (!options.quiet && options.command != LinkCommand::Identify && StandardErrorIsTerminal())
        board = std::make_unique<ProgressBoard>(
            ports, [](const std::string& text) { std::fputs(text.c_str(), stderr); });

    // One thread and one device per port: the instruments work at the same time.
    std::vector<PortResult> results(ports.size());
    std::vector<std::thread> threads;
    for (size_t i = 0; i < ports.size(); ++i) {
        PortJob job{options.command, ports[i], options.verify, &script,
                    FileForPort(options.file, ports[i])};
        threads.emplace_back([&, i, job] {
            JobHooks hooks;
            hooks.interrupted = &interrupted;
            if (board)
                hooks.progress = [&, i](size_t done, size_t total) {
                    board->Update(i, done, total);
                };
            results[i] = RunPortJob(job, hooks);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    if (board)
        board->Clear();

    int status = kExitOk;
    for (const PortResult& result : results) {
        Report(options, result);
        status = std::max(status, ExitStatusOf(result.outcome));
    }
    return status;
}
