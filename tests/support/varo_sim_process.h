#pragma once

#include <string>
#include <vector>

// The simulated instrument (varo-sim) running beside a test, started with the given
// arguments and reached by the program's port as PortName(). It is ready once the
// constructor returns (see Ready); the destructor ends it.
//
// On POSIX systems it is varo-sim from the program directory, a child of the test, on a
// pseudo-terminal linked as `linkPath`, or when that is empty as com1 in a port folder
// of its own that ORVEX_PORT_DIR names while it runs. A Windows test program
// cannot start that Linux program itself: under Wine, tests/windows/link-under-wine starts
// it on the test's request, links it as the COM port it names in ORVEX_SIM_PORT, and takes
// the requests in the folder it names in ORVEX_SIM_DRIVER.
class VaroSimProcess {
  public:
    explicit VaroSimProcess(const std::string& linkPath,
                            const std::vector<std::string>& arguments = {});
    ~VaroSimProcess();
    VaroSimProcess(const VaroSimProcess&) = delete;
    VaroSimProcess& operator=(const VaroSimProcess&) = delete;

    bool Ready() const { return ready; }
    // The name to open the simulator's port by.
    const std::string& PortName() const { return port; }
    // What it wrote to standard error so far.
    const std::string& Log();
    // Waits up to `timeoutMs` for it to end by itself; its exit status, or -1.
    int WaitForExit(int timeoutMs);

  private:
    int pid = -1;
    int errFd = -1;
    bool ready = false;
    std::string log;
    std::string port;
    // The port folder made for it, and ORVEX_PORT_DIR as it was before.
    std::string ownFolder;
    std::string previousPortDir;
    bool hadPortDir = false;
};
