#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "support/pseudo_terminal.h"

// The far end of a serial line for tests: a pseudo-terminal whose terminal side is
// linked as `linkPath` (so "com1" in a port folder reaches it), and a thread that plays
// an instrument from a script of answers while it records every byte it receives.
class PtyPeer {
  public:
    explicit PtyPeer(const std::string& linkPath);
    // Plays the instrument on `instrumentFd`, the other end of a terminal someone else
    // made (and closes); no link is made.
    explicit PtyPeer(int instrumentFd);
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    // Once `trigger` has arrived (after what earlier answers consumed), waits `delayMs`
    // and writes `reply`, at `bytesPerSecond` when given, 1 to 4 bytes a write as a UART
    // hands them over, else at once. Answers are taken in the order they were given.
    void Answer(const std::string& trigger, const std::string& reply, int delayMs = 0,
                int bytesPerSecond = 0);
    // From now on takes at most `bytesPerSecond` (0: as fast as they come), as an
    // instrument busy checking what it gets would: the writer meets a full line.
    void ReadAt(int bytesPerSecond) { readRate = bytesPerSecond; }
    // Every byte received so far.
    std::string Received();
    // Waits up to `timeoutMs` until `bytes` have been received in total.
    bool WaitForBytes(size_t bytes, int timeoutMs);

  private:
    struct Rule {
        std::string trigger, reply;
        int delayMs;
        int bytesPerSecond;
    };
    void Run();

    void Start();

    int master = -1;
    bool ownsMaster = true;
    std::string link;
    std::mutex mutex;
    std::condition_variable arrived;
    std::string received;
    size_t consumed = 0;
    std::deque<Rule> rules;
    std::atomic<int> readRate{0};
    std::atomic<bool> stop{false};
    std::thread worker;
};

// Points ORVEX_PORT_DIR at a fresh folder for the lifetime of the object, and puts it
// back as it was afterwards.
class ScopedPortDir {
  public:
    explicit ScopedPortDir(const std::string& folder) : dir(folder), env("ORVEX_PORT_DIR", dir) {}
    std::string Port(const std::string& name) const { return dir + "/" + name; }

  private:
    std::string dir;
    ScopedEnv env;
};
