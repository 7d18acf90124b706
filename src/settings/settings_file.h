#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/program_settings.h"

// orvex.ini keeps the serial port between runs as one clause of a small term language:
//
//     'SERIAL'(port = "com1").
//
// The text side (format, parse) is kept apart from the file side so that it can be tested and
// fuzzed without touching the disk.

// The written form of a word: bare when the reader takes it back as the same word, otherwise
// in single quotes. A word holding a single quote has no written form (the reader knows no
// escape inside single quotes), so there is none to give.
std::optional<std::string> FormatClauseWord(std::string_view word);

// The written form of a string: in double quotes, each double quote and backslash escaped with
// a backslash, every other byte as it is.
std::string FormatClauseString(std::string_view text);

// The whole file as written: the SERIAL clause holding the port, then an empty line.
std::string FormatSettingsFile(const ProgramSettings& settings);

// The port that `text` holds: the value of the first `port` attribute of the first SERIAL
// clause, when that value is a word or a string. Nothing when there is no such clause, no such
// attribute, or a value of another kind. A syntax error costs only the clause it stands in.
std::optional<std::string> ParsePortSetting(std::string_view text);

// Sets settings.port from the file when the file holds a port. Returns 0 when the file was read
// (whether or not it held a port) and nonzero when it could not be read; the port is left as it
// was in every case but the first. Only a regular file of at most 1 MiB is read.
int ReadSettingsFile(ProgramSettings& settings, const std::string& path);

// Replaces the file with the SERIAL clause of `settings`; anything else it held is dropped.
// Returns 0 when written and nonzero otherwise. The new content goes to a temporary file beside
// the old one and is renamed over it, so a failed write leaves the previous file untouched.
int WriteSettingsFile(const ProgramSettings& settings, const std::string& path);
