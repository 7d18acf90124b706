#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Searching the editor's text, which the control holds as UTF-8 bytes; every
// position here is a byte offset, as the control counts them.
struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool forward = true;
};

struct SearchHit {
    size_t start = 0;
    size_t end = 0;        // one past the last byte
    bool wrapped = false;  // found only after going round the end (or the start)
};

// The next match of `pattern` after `from` (forward: starting at or after it;
// backward: ending at or before it). When there is none on that side, the search
// goes round once and takes the first match from the other end. Without a match,
// or with an empty pattern, no value.
std::optional<SearchHit> FindInText(std::string_view text, std::string_view pattern, size_t from,
                                    const SearchOptions& options);

// Where every match lies, from the start, without overlap; the direction is ignored.
std::vector<size_t> FindAllInText(std::string_view text, std::string_view pattern,
                                  const SearchOptions& options);

// `text` with the `length` bytes at each of `starts` (ascending, without overlap)
// replaced.
std::string ReplaceMatches(std::string_view text, const std::vector<size_t>& starts, size_t length,
                           std::string_view replacement);

// `text` with every match replaced, and how many there were.
struct ReplaceResult {
    std::string text;
    size_t count = 0;
};
ReplaceResult ReplaceAllInText(std::string_view text, std::string_view pattern,
                               std::string_view replacement, const SearchOptions& options);

// Whether the bytes [start, end) of `text` are a match on their own, as the
// selection is checked before Replace puts the replacement in its place.
bool IsMatchAt(std::string_view text, std::string_view pattern, size_t start, size_t end,
               const SearchOptions& options);
