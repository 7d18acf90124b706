#pragma once

#include <sys/types.h>

#include <functional>

// The user that stands in for "someone else" in tests that run as root.
inline constexpr uid_t kOtherUser = 65534;  // nobody

// Runs `step` with the rights of another user in a child process, so that a folder or
// file the test made can be out of that user's reach even when the tests run as root.
// Without root the test's own user stands in, which the fixtures allow for.
bool AsOtherUser(const std::function<bool()>& step);
