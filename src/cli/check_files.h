#pragma once

#include <functional>
#include <string>
#include <vector>

#include "check/script_check.h"

// orvex-link check: the script check on files, without an instrument.

// One finding as a compiler prints it, "FILE:LINE:COLUMN: error|warning: message", and as
// one JSON object; `text` is the script as the editor holds it (UTF-8), whose lines and
// columns the editor shows.
std::string FindingLine(const std::string& file, const std::string& text, const Finding& finding);
std::string FindingJson(const std::string& file, const std::string& text, const Finding& finding);

struct CheckRun {
    std::vector<std::string> files;
    // The command reference (tvk.db) to check names against: the first of these places
    // that holds one.
    std::vector<std::string> references;
    bool json = false;
    bool warningsAsErrors = false;
    std::function<void(const std::string&)> out;  // a result line, without its line feed
    std::function<void(const std::string&)> err;  // a message line, without its line feed
};

// Checks every file and reports each finding; returns the exit status: 0 clean (or
// warnings only), 1 when a file has errors (or warnings, with warningsAsErrors), 2 when
// a file or the reference could not be read.
int CheckFiles(const CheckRun& run);

// Where the command reference lies for a program in `programDir`: beside it in a build
// directory, in ../share/orvex when installed.
std::vector<std::string> ReferencePlaces(const std::string& programDir);
