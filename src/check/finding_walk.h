#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "check/script_check.h"

// Moving through the findings of a script (ordered by place), as F8 and Shift+F8 do.

// The index of the first finding that begins after `caret` (forward) or the last one that
// begins before it (backward), going round at the ends; none when there are no findings.
std::optional<size_t> NextFinding(const std::vector<Finding>& findings, size_t caret, bool forward);

// The index of the finding that covers `position` (its first byte up to and including its
// end, so a caret just after a word still counts as on it); an error before a warning
// where both cover it. None where no finding lies.
std::optional<size_t> FindingAt(const std::vector<Finding>& findings, size_t position);
