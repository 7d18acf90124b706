/*
 * Reads the "key = value" words file into a map and answers lookups with a fallback for missing
 * keys.
 */
#include "reference_words.h"

namespace {

// Carriage returns count as blanks, so files with CRLF line ends parse the same; an all-blank line
// trims to empty.
std::string Trim(const std::string& text) {
    const char* blanks = " \t\r";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::string ReferenceWords::Get(const std::string& key, const std::string& fallback) const {
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

bool ParseReferenceWords(const std::string& text, ReferenceWords* words, std::string* fault) {
    size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline runs to the end of the text.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        // Line numbers count from one and include blank and comment lines, so a fault points to
        // the line as shown in an editor.
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos) {
            *fault = "line " + std::to_string(lineNumber) + ": expected \"key = value\"";
            return false;
        }
        // The split is at the first "=", so values may contain "="; a repeated key keeps its last
        // value, and the map is not cleared before parsing.
        words->values[Trim(line.substr(0, equals))] = Trim(line.substr(equals + 1));
    }
    return true;
}
