// varo-sim: a simulated instrument on a pseudo-terminal, for trying Orvex without
// hardware and for the tests that check every byte on the line.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "reference/command_database.h"
#include "simulated_instrument.h"

namespace {

using Clock = std::chrono::steady_clock;

const char* const kUsage =
    "usage: varo-sim [options]\n"
    "  --link PATH        make PATH a link to the simulated port (e.g. a port folder's com1)\n"
    "  --model NAME       model to report (VARO19)\n"
    "  --serial N         serial number to report (12345)\n"
    "  --firmware V       firmware version to report (3.088)\n"
    "  --baud N           line rate the answers and the reading are paced at (38400)\n"
    "  --commands FILE    command reference the checker knows (tvk.db beside varo-sim)\n"
    "  --fault MODE       silent: never answers; late: answers after --delay ms;\n"
    "                     garbage: answers noise; hangup: hangs up halfway through an answer;\n"
    "                     deaf: never reads, so the line fills up and stalls the writer\n"
    "  --delay MS         delay of the late fault (3000)\n";

struct Options {
    InstrumentProfile profile;
    std::string link;
    std::string commands;
    std::string fault;
    int baud = 38400;
    int delayMs = 3000;
};

volatile sig_atomic_t stopRequested = 0;
void OnSignal(int) {
    stopRequested = 1;
}

std::string ProgramDir() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return ".";
    std::string dir(path, static_cast<size_t>(n));
    return dir.substr(0, dir.rfind('/'));
}

bool ParseInt(const char* text, int low, int high, int& value) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < low || v > high)
        return false;
    value = static_cast<int>(v);
    return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "-h" || option == "--help") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "varo-sim: %s needs a value\n", option.c_str());
            return false;
        }
        const char* value = argv[++i];
        if (option == "--link") {
            options.link = value;
        } else if (option == "--model") {
            options.profile.model = value;
        } else if (option == "--serial") {
            options.profile.serial = value;
        } else if (option == "--firmware") {
            options.profile.firmware = value;
        } else if (option == "--commands") {
            options.commands = value;
        } else if (option == "--baud") {
            if (!ParseInt(value, 300, 4000000, options.baud)) {
                std::fprintf(stderr, "varo-sim: bad --baud %s\n", value);
                return false;
            }
        } else if (option == "--delay") {
            if (!ParseInt(value, 0, 600000, options.delayMs)) {
                std::fprintf(stderr, "varo-sim: bad --delay %s\n", value);
                return false;
            }
        } else if (option == "--fault") {
            options.fault = value;
            if (options.fault != "silent" && options.fault != "late" &&
                options.fault != "garbage" && options.fault != "hangup" &&
                options.fault != "deaf") {
                std::fprintf(stderr, "varo-sim: unknown fault %s\n", value);
                return false;
            }
        } else {
            std::fprintf(stderr, "varo-sim: unknown option %s\n%s", option.c_str(), kUsage);
            return false;
        }
    }
    return true;
}

bool LoadCommands(const std::string& path, std::unordered_set<std::string>& commands) {
    CommandDatabase database;
    std::vector<std::string> names;
    std::string error;
    if (!database.Open(path) || !ReadCommandNames(database, names, &error)) {
        std::fprintf(stderr, "varo-sim: cannot read the command reference %s %s\n", path.c_str(),
                     error.c_str());
        return false;
    }
    commands.insert(names.begin(), names.end());
    return true;
}

// Paces one direction of the line as a UART does: a byte is handed over only once its last
// bit would have arrived at the line's rate (ten bits a byte: start, eight data, stop),
// counted from when the line had it to carry. A line that was idle saves up nothing, so no
// answer ever arrives faster than the wire could bring it; a simulator that the system let
// wait catches up only on bytes that were already under way. At most four bytes go in one
// write, as a UART's receive buffer hands them over.
class LinePace {
  public:
    static constexpr size_t kMaxPerWrite = 4;
    explicit LinePace(int baud) : byteTime(std::chrono::duration<double>(10.0 / baud)) {}

    // Bytes whose time has come, for bytes that were ready from `ready` on.
    size_t Due(Clock::time_point ready) const {
        const double bytes = (Clock::now() - Begin(ready)) / byteTime;
        return bytes < 1 ? 0 : std::min(kMaxPerWrite, static_cast<size_t>(bytes));
    }
    void Spend(Clock::time_point ready, size_t bytes) {
        busyUntil = Begin(ready) + std::chrono::duration_cast<Clock::duration>(
                                       byteTime * static_cast<double>(bytes));
    }
    // Milliseconds until the next byte is due, at least 1.
    int MsToNextByte(Clock::time_point ready) const {
        const auto next = Begin(ready) + std::chrono::duration_cast<Clock::duration>(byteTime);
        const double ms = std::chrono::duration<double, std::milli>(next - Clock::now()).count();
        return std::max(1, static_cast<int>(ms + 0.999));
    }

  private:
    Clock::time_point Begin(Clock::time_point ready) const { return std::max(busyUntil, ready); }
    std::chrono::duration<double> byteTime;
    Clock::time_point busyUntil;
};

std::string Garbage(size_t length) {
    std::string noise;
    for (size_t i = 0; i < length; ++i)
        noise += static_cast<char>("\x01\xfe#@!?%&~\x7f"[i % 10]);
    return noise + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;
    if (options.commands.empty())
        options.commands = ProgramDir() + "/tvk.db";
    std::unordered_set<std::string> commands;
    if (!LoadCommands(options.commands, commands))
        return 1;

    int master = -1, slave = -1;
    char name[128];
    termios raw{};
    cfmakeraw(&raw);
    if (openpty(&master, &slave, name, &raw, nullptr) != 0) {
        std::perror("varo-sim: openpty");
        return 1;
    }
    // The terminal side stays open here too, so the line lives while Orvex has it closed.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    if (!options.link.empty()) {
        unlink(options.link.c_str());
        if (symlink(name, options.link.c_str()) != 0) {
            std::fprintf(stderr, "varo-sim: cannot link %s: %s\n", options.link.c_str(),
                         std::strerror(errno));
            return 1;
        }
    }
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::fprintf(stderr, "varo-sim: %s %s on %s%s%s, ready\n", options.profile.model.c_str(),
                 options.profile.serial.c_str(), name, options.link.empty() ? "" : " linked as ",
                 options.link.c_str());

    SimulatedInstrument instrument(options.profile, commands);
    LinePace in(options.baud), out(options.baud);
    std::string outgoing;
    Clock::time_point sendAfter = Clock::now();
    // Since when unread input has waited for the line (none: nothing seen waiting).
    bool inputWaiting = false;
    Clock::time_point inputSince;
    size_t hangUpAt = std::string::npos;
    while (!stopRequested) {
        const bool sending = !outgoing.empty() && Clock::now() >= sendAfter;
        int timeout = -1;
        if (sending)
            timeout = out.MsToNextByte(sendAfter);
        else if (!outgoing.empty())
            timeout = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           sendAfter - Clock::now())
                                           .count()) +
                      1;
        // Input already seen is taken at the line's pace; only new input wakes the poll.
        if (inputWaiting) {
            const int inputWait = in.MsToNextByte(inputSince);
            timeout = timeout < 0 ? inputWait : std::min(timeout, inputWait);
        }
        const bool listening = !inputWaiting && options.fault != "deaf";
        pollfd p{master, static_cast<short>(listening ? POLLIN : 0), 0};
        if (poll(&p, 1, timeout) < 0 && errno != EINTR)
            break;
        if (!inputWaiting && (p.revents & POLLIN)) {
            inputWaiting = true;
            inputSince = Clock::now();
        }

        while (inputWaiting) {
            const size_t due = in.Due(inputSince);
            if (due == 0)
                break;
            char buffer[LinePace::kMaxPerWrite];
            const ssize_t n = read(master, buffer, due);
            if (n <= 0) {
                inputWaiting = false;
                break;
            }
            in.Spend(inputSince, static_cast<size_t>(n));
            if (static_cast<size_t>(n) < due)
                inputWaiting = false;  // all read: the next input starts on an idle line
            std::string answer =
                instrument.Receive(std::string_view(buffer, static_cast<size_t>(n)));
            if (!answer.empty() && options.fault != "silent") {
                if (options.fault == "garbage")
                    answer = Garbage(answer.size());
                if (outgoing.empty())
                    sendAfter = Clock::now() + std::chrono::milliseconds(
                                                   options.fault == "late" ? options.delayMs : 0);
                if (options.fault == "hangup" && hangUpAt == std::string::npos)
                    hangUpAt = outgoing.size() + answer.size() / 2;
                outgoing += answer;
            }
        }
        while (!outgoing.empty() && Clock::now() >= sendAfter) {
            size_t budget = std::min(out.Due(sendAfter), outgoing.size());
            if (hangUpAt != std::string::npos)
                budget = std::min(budget, hangUpAt);
            if (budget == 0)
                break;
            const ssize_t n = write(master, outgoing.data(), budget);
            if (n <= 0)
                break;
            out.Spend(sendAfter, static_cast<size_t>(n));
            outgoing.erase(0, static_cast<size_t>(n));
            if (hangUpAt != std::string::npos)
                hangUpAt -= static_cast<size_t>(n);
        }
        if (hangUpAt == 0) {
            std::fprintf(stderr, "varo-sim: hanging up in the middle of an answer\n");
            break;
        }
    }
    close(master);
    close(slave);
    // Another simulator may have taken the link over meanwhile; only our own goes.
    char target[PATH_MAX];
    const ssize_t length =
        options.link.empty() ? -1 : readlink(options.link.c_str(), target, sizeof target - 1);
    if (length > 0 && std::string(target, static_cast<size_t>(length)) == name)
        unlink(options.link.c_str());
    return 0;
}
