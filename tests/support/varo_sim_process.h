#pragma once

#include <string>
#include <vector>

// The simulated instrument (varo-sim from the program directory) running beside a test.
// It is started with the given arguments plus "--link <linkPath>" and is ready once the
// constructor returns; the destructor ends it.
class VaroSimProcess {
  public:
    VaroSimProcess(const std::string& linkPath, const std::vector<std::string>& arguments = {});
    ~VaroSimProcess();
    VaroSimProcess(const VaroSimProcess&) = delete;
    VaroSimProcess& operator=(const VaroSimProcess&) = delete;

    bool Ready() const { return ready; }
    // What it wrote to standard error so far.
    const std::string& Log();
    // Waits up to `timeoutMs` for it to end by itself; its exit status, or -1.
    int WaitForExit(int timeoutMs);

  private:
    int pid = -1;
    int errFd = -1;
    bool ready = false;
    std::string log;
};
