// The simulator under Wine: tests/windows/link-under-wine runs it. A request is a file
// "request" in the driver's folder (a command line, then the simulator's arguments one a
// line), made whole by a rename; the answer comes back the same way as "reply".

#include <windows.h>

#include <cstdlib>

#include "support/test_support.h"
#include "support/varo_sim_process.h"

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Hands `request` to the driver and returns its answer; empty when none came in time.
std::string Ask(const std::string& request, DWORD timeoutMs) {
    const std::string dir = Environment("ORVEX_SIM_DRIVER");
    if (dir.empty())
        return {};
    const std::string reply = dir + "\\reply";
    const std::string draft = dir + "\\request.tmp";
    DeleteFileA(reply.c_str());
    WriteFileBytes(draft, request);
    if (!MoveFileExA(draft.c_str(), (dir + "\\request").c_str(), MOVEFILE_REPLACE_EXISTING))
        return {};
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
        if (GetFileAttributesA(reply.c_str()) != INVALID_FILE_ATTRIBUTES) {
            const std::string answer = ReadFileBytes(reply);
            DeleteFileA(reply.c_str());
            return answer;
        }
        Sleep(5);
    }
    return {};
}

}  // namespace

// The driver links the port itself: `linkPath` has no part here.
VaroSimProcess::VaroSimProcess(const std::string&, const std::vector<std::string>& arguments)
    : port(Environment("ORVEX_SIM_PORT")) {
    if (Environment("ORVEX_SIM_DRIVER").empty() || port.empty()) {
        log = "no simulator here: run this test through tests/windows/link-under-wine";
        return;
    }
    std::string request = "start\n";
    for (const std::string& argument : arguments)
        request += argument + "\n";
    ready = Ask(request, 15000).rfind("ready", 0) == 0;
}

const std::string& VaroSimProcess::Log() {
    const std::string dir = Environment("ORVEX_SIM_DRIVER");
    if (!dir.empty())
        log = ReadFileBytes(dir + "\\sim.log");
    return log;
}

int VaroSimProcess::WaitForExit(int timeoutMs) {
    const std::string answer =
        Ask("wait " + std::to_string(timeoutMs) + "\n", static_cast<DWORD>(timeoutMs) + 5000);
    if (answer.rfind("exited ", 0) != 0)
        return -1;
    ready = false;
    return std::atoi(answer.c_str() + 7);
}

VaroSimProcess::~VaroSimProcess() {
    if (ready)
        Ask("stop\n", 10000);
}
