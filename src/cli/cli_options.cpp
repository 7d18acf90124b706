/*
 * Turns orvex-link's argument list into CliOptions in two passes. ParseCliOptions sorts every
 * argument into options and plain words. TakeCommand reads the command and its files from the
 * words, and Check rejects option combinations the chosen command cannot use. Each failing step
 * records its message through Fail and stops, so CliParse holds the first problem found.
 * FileForPort builds one port's receive file name from the pattern, and Check uses it to refuse
 * ports that would write the same file.
 */
#include "cli/cli_options.h"

#include <algorithm>

// Printed on --help, and after the error message on every wrong command line; the exit statuses
// listed here match the kExit constants of cli_options.h.
const char* const kCliUsage =
    "usage: orvex-link [--port NAME]... [--no-verify] [--json] [--quiet] [--trace FILE]\n"
    "                  COMMAND [ARGS]\n"
    "  identify         model, serial number, firmware and the firmware verdict, per port\n"
    "  send FILE.scp    identify, then send the script; 0 only when every instrument\n"
    "                   accepted it\n"
    "  receive FILE.scp fetch the stored script into FILE (with several ports FILE holds\n"
    "                   {port}, which becomes the port's name)\n"
    "  ports            the ports com1 ... com8 that are there, then the system's serial\n"
    "                   ports with what they are, their lasting names and their state\n"
    "  find             ask every free port at once which instrument answers there; 0\n"
    "                   when one did, 1 when none did, 2 when no port could be opened\n"
    "  check FILE...    check scripts as the instrument reads them, without a port:\n"
    "                   FILE:LINE:COLUMN: error|warning: message\n"
    "options:\n"
    "  --port NAME      com1, ttyUSB0 or a device path; may be given several times, the\n"
    "                   ports then work at the same time (default: the port of orvex.ini\n"
    "                   in the working directory, else of the user's own, as the editor\n"
    "                   keeps it; else com1)\n"
    "  --no-verify      do not identify the instrument before a transfer; with identify,\n"
    "                   an old or unknown firmware does not count as a failure\n"
    "  --json           one JSON object per port on standard output\n"
    "  --quiet          no progress display, no summary line for a port that did well\n"
    "  --trace FILE     write every byte sent and received, with its time and port, to FILE\n"
    "  --warnings-as-errors  check: warnings count as errors for the exit status\n"
    "  --commands FILE  check: the command reference (default: tvk.db of the program)\n"
    "exit status: 0 all fine, 1 an instrument refused or found an error, 2 a port or the\n"
    "script file could not be used, 64 a wrong command line\n";

namespace {

// Records the error and returns false, so each check can end with "return Fail(...)" and the
// caller's && chain stops at the first problem.
bool Fail(CliParse& parse, const std::string& error) {
    parse.ok = false;
    parse.error = error;
    return false;
}

// words hold every argument that was not an option, in order, and the first is the command. For
// example {"send","a.scp"} sets Send with file a.scp, {"send"} fails with "send needs a file", and
// {"send","a.scp","b.scp"} fails with too many arguments.
bool TakeCommand(CliParse& parse, const std::vector<std::string>& words) {
    CliOptions& options = parse.options;
    const struct {
        const char* name;
        LinkCommand command;
        bool takesFile;
    } kCommands[] = {{"identify", LinkCommand::Identify, false},
                     {"send", LinkCommand::Send, true},
                     {"receive", LinkCommand::Receive, true},
                     {"ports", LinkCommand::Ports, false},
                     {"find", LinkCommand::Find, false}};
    if (words.empty())
        return Fail(parse, "no command given");
    // check is kept out of the table because it takes any number of files rather than a fixed
    // count.
    if (words[0] == "check") {
        options.command = LinkCommand::Check;
        options.checkFiles.assign(words.begin() + 1, words.end());
        // An empty word, as from an argument "", counts as a missing file, so "check a.scp ''" is
        // refused rather than looking for a file with no name.
        if (options.checkFiles.empty() ||
            std::count(options.checkFiles.begin(), options.checkFiles.end(), std::string()))
            return Fail(parse, "check needs files");
        return true;
    }
    const auto* known = std::find_if(std::begin(kCommands), std::end(kCommands),
                                     [&](const auto& c) { return words[0] == c.name; });
    if (known == std::end(kCommands))
        return Fail(parse, "unknown command " + words[0]);
    options.command = known->command;
    // The command word plus its file: 2 words for send and receive, 1 for the others.
    const size_t wanted = known->takesFile ? 2 : 1;
    if (words.size() < wanted)
        return Fail(parse, words[0] + " needs a file");
    if (words.size() > wanted)
        return Fail(parse, "too many arguments after " + words[0]);
    if (known->takesFile) {
        options.file = words[1];
        if (options.file.empty())
            return Fail(parse, words[0] + " needs a file");
    }
    return true;
}

// Runs after TakeCommand because which options are allowed depends on the command; it only reads
// the options and reports the first misuse.
bool Check(CliParse& parse) {
    const CliOptions& options = parse.options;
    if (options.command == LinkCommand::Ports && !options.ports.empty())
        return Fail(parse, "ports searches com1 ... com8 and takes no --port");
    if (options.command == LinkCommand::Check && !options.ports.empty())
        return Fail(parse, "check needs no port and takes no --port");
    if (options.command == LinkCommand::Find && !options.ports.empty())
        return Fail(parse, "find searches every port and takes no --port");
    if ((options.command == LinkCommand::Check || options.command == LinkCommand::Ports ||
         options.command == LinkCommand::Find) &&
        !options.traceFile.empty())
        return Fail(parse, "--trace belongs to identify, send and receive");
    if (options.command != LinkCommand::Check &&
        (options.warningsAsErrors || !options.commands.empty()))
        return Fail(parse, "--warnings-as-errors and --commands belong to check");
    // An empty name comes from "--port=" or "--port ''". A duplicate is found by counting the same
    // name among the ports before it, so the message names the second occurrence.
    for (size_t i = 0; i < options.ports.size(); ++i) {
        if (options.ports[i].empty())
            return Fail(parse, "--port needs a name");
        if (std::count(options.ports.begin(), options.ports.begin() + i, options.ports[i]))
            return Fail(parse, "port " + options.ports[i] + " given twice");
    }
    // Several instruments writing one file would leave only the last one's script.
    if (options.command == LinkCommand::Receive && options.ports.size() > 1 &&
        options.file.find(kPortPlaceholder) == std::string::npos)
        return Fail(parse, "with several ports the file name must hold {port}");
    // Port names that differ only where one has '/' and the other '_' name one file.
    if (options.command == LinkCommand::Receive) {
        // Compares each pair of ports once. For example the pattern "s_{port}.scp" with ports
        // "/dev/ttyUSB0" and "_dev_ttyUSB0" gives "s__dev_ttyUSB0.scp" for both and is refused.
        for (size_t i = 0; i < options.ports.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (FileForPort(options.file, options.ports[i]) ==
                    FileForPort(options.file, options.ports[j]))
                    return Fail(parse, "ports " + options.ports[j] + " and " + options.ports[i] +
                                           " would both write " +
                                           FileForPort(options.file, options.ports[i]));
    }
    return true;
}

}  // namespace

// Options may stand before or after the command word, since words are gathered wherever they
// appear. "--" ends the options, so a later "-x.scp" is taken as a word, and a lone "-" is always
// a word.
CliParse ParseCliOptions(const std::vector<std::string>& args) {
    CliParse parse;
    CliOptions& options = parse.options;
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            words.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "--port") {
            // A missing value stops parsing at once. An empty value is accepted here and refused
            // later by Check with "--port needs a name".
            if (i + 1 >= args.size()) {
                Fail(parse, "--port needs a name");
                return parse;
            }
            options.ports.push_back(args[++i]);
        } else if (arg.rfind("--port=", 0) == 0) {
            // The "--port=NAME" form: the 7 characters of "--port=" are cut off, so "--port="
            // alone gives an empty name that Check refuses.
            options.ports.push_back(arg.substr(7));
        } else if (arg == "--no-verify") {
            options.verify = false;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--quiet") {
            options.quiet = true;
        } else if (arg == "--trace") {
            // Unlike --port, an empty value for --trace is refused right here.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                Fail(parse, "--trace needs a file");
                return parse;
            }
            options.traceFile = args[++i];
        } else if (arg == "--warnings-as-errors") {
            options.warningsAsErrors = true;
        } else if (arg == "--commands") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                Fail(parse, "--commands needs a file");
                return parse;
            }
            options.commands = args[++i];
        } else {
            Fail(parse, "unknown option " + arg);
            return parse;
        }
    }
    // Help skips the command checks, so "orvex-link --help" needs no command. An unknown option or
    // a missing option value that comes first still fails before help is seen.
    if (options.help) {
        parse.ok = true;
        return parse;
    }
    // Check runs only when TakeCommand succeeded, because it judges the command that was chosen.
    parse.ok = TakeCommand(parse, words) && Check(parse);
    return parse;
}

// Returns the pattern unchanged when it holds no placeholder, which is how a single receive port
// uses a plain file name.
std::string FileForPort(const std::string& pattern, const std::string& port) {
    std::string name = port;
    std::replace(name.begin(), name.end(), '/', '_');
    std::string file = pattern;
    const std::string placeholder = kPortPlaceholder;
    // The next search starts after the inserted name, so a port name that itself contains "{port}"
    // is not replaced again. For example "r_{port}_{port}.scp" with "com1" gives
    // "r_com1_com1.scp".
    for (size_t at = file.find(placeholder); at != std::string::npos;
         at = file.find(placeholder, at + name.size()))
        file.replace(at, placeholder.size(), name);
    return file;
}
