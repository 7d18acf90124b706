#pragma once

// The words a generated reference page needs in the book's language, read from a small
// "key = value" file beside that language's pages, so translators never touch code.

#include <map>
#include <string>

struct ReferenceWords {
    std::map<std::string, std::string> values;

    // The value of `key`, or `fallback` when the file does not have it.
    std::string Get(const std::string& key, const std::string& fallback) const;
};

// Lines are "key = value"; blank lines and lines starting with "#" are ignored. Blanks
// around key and value are dropped. A line without "=" is reported in `fault` (with its
// number) and makes the result false.
bool ParseReferenceWords(const std::string& text, ReferenceWords* words, std::string* fault);
