#pragma once

#include <functional>
#include <string>
#include <vector>

// The names the port search tries, in this order: "com1" ... "com8".
const std::vector<std::string>& CandidatePortNames();

// What a try to open a candidate found.
enum class PortState {
    Free,    // it opened (and was closed again)
    InUse,   // another program holds it
    Denied,  // it is there, but this user may not use it
    Failed,  // it is listed by the system, but would not open for another reason
    Stuck,   // its driver did not finish the open in time
};

struct FoundPort {
    std::string name;    // the candidate name ("com1")
    std::string device;  // the device it stands for (see port_names.h)
    PortState state = PortState::Free;
    std::string reason;  // for InUse and Denied: the system's words ("in use by minicom ...")
};

// Tries to open each candidate with the default line parameters and returns those that
// are there, free or not, in candidate order; absent ones and those that are no serial
// port are left out. `afterTry` is called with the number of names tried so far.
std::vector<FoundPort> SurveyPorts(const std::function<void(int tried)>& afterTry = {});

// How long a survey of the system's ports waits for drivers that hang in open or close.
inline constexpr int kPortSurveyLimitMs = 1000;

// Tries each of `names` (any port names: "com3", "/dev/serial/by-id/...", "COM12") at the
// same time and says how each one is; every name gets an entry, in the order given.
std::vector<FoundPort> SurveyNamedPorts(const std::vector<std::string>& names,
                                        int limitMs = kPortSurveyLimitMs);

// Tries to open each candidate with the default line parameters and returns the names
// that opened (each is closed again at once), in candidate order. `afterTry` is called
// with the number of names tried so far, for a progress display.
std::vector<std::string> FindOpenablePorts(const std::function<void(int tried)>& afterTry = {});
