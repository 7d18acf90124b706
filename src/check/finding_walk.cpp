/*
 * Steps between findings sorted by begin offset. NextFinding scans for the caret's neighbour,
 * wrapping round at the ends, and FindingAt picks the finding under a position.
 */
#include "check/finding_walk.h"

std::optional<size_t> NextFinding(const std::vector<Finding>& findings, size_t caret,
                                  bool forward) {
    if (findings.empty())
        return std::nullopt;
    if (forward) {
        for (size_t i = 0; i < findings.size(); ++i)
            if (findings[i].begin > caret)
                return i;
        // No finding begins after the caret, so the walk wraps to the first.
        return 0;
    }
    for (size_t i = findings.size(); i-- > 0;)
        if (findings[i].begin < caret)
            return i;
    return findings.size() - 1;
}

std::optional<size_t> FindingAt(const std::vector<Finding>& findings, size_t position) {
    std::optional<size_t> found;
    // The loop stops at the first finding that begins past the position, which relies on the sort.
    // A later error replaces an earlier warning, but not the other way round.
    for (size_t i = 0; i < findings.size() && findings[i].begin <= position; ++i) {
        if (position > findings[i].end)
            continue;
        if (!found || (SeverityOf(findings[i].kind) == Severity::Error &&
                       SeverityOf(findings[*found].kind) == Severity::Warning))
            found = i;
    }
    return found;
}
