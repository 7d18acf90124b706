#pragma once

#include <functional>
#include <string>
#include <vector>

// The names the port search tries, in this order: "com1" ... "com8".
const std::vector<std::string>& CandidatePortNames();

// Tries to open each candidate with the default line parameters and returns the names
// that opened (each is closed again at once), in candidate order. `afterTry` is called
// with the number of names tried so far, for a progress display.
std::vector<std::string> FindOpenablePorts(const std::function<void(int tried)>& afterTry = {});
