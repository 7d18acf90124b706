#pragma once

#include <string>
#include <string_view>

// A pseudo-terminal for link tests: the program opens the terminal side as its serial
// port, the test plays the instrument on the controlling side.
class PseudoTerminal {
  public:
    PseudoTerminal();  // fails the current test when no pseudo-terminal can be had
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& DevicePath() const { return path; }
    int InstrumentFd() const { return master; }

    // Makes `linkPath` a symbolic link to the terminal side.
    void LinkAs(const std::string& linkPath) const;

    // Bytes from the program: exactly `count`, or until `end` has arrived, or what came
    // before `timeoutMs` passed.
    std::string Receive(size_t count, int timeoutMs = 3000) const;
    std::string ReceiveUntil(std::string_view end, int timeoutMs = 3000) const;
    void Send(std::string_view bytes) const;
    // Ends the instrument's side: the program's next read fails as on a pulled cable.
    void HangUp();

  private:
    int master = -1;
    int slave = -1;  // held so the terminal lives while the program's port is closed
    std::string path;
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value);
    ~ScopedEnv();

  private:
    std::string name;
    std::string previous;
    bool hadValue = false;
};
