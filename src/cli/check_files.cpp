/*
 * Runs the script check from the command line. CheckFiles opens the first reference database that
 * opens from the given places and reads its call forms. It then checks each file as 8-bit text and
 * prints one line per finding, either as file:line:column text or as a JSON object. A file that
 * cannot be read sets the port-failed code. Errors, or warnings when they are treated as errors,
 * raise the status to at least the refused code.
 */
#include "cli/check_files.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "cli/cli_options.h"
#include "reference/command_database.h"
#include "text/file_io.h"
#include "text/text_position.h"
#include "text/windows1252.h"

namespace {

const char* SeverityName(const Finding& finding) {
    return SeverityOf(finding.kind) == Severity::Error ? "error" : "warning";
}

// Tries the places in order and stops at the first that opens; an empty list opens nothing.
bool OpenReference(const std::vector<std::string>& places, CommandDatabase& database) {
    for (const std::string& place : places)
        if (database.Open(place))
            return true;
    return false;
}

}  // namespace

std::string FindingLine(const std::string& file, const std::string& text, const Finding& finding) {
    // Line and column come from the byte offset in the decoded text, which is the text the check
    // ran on.
    const LineColumn at = LineColumnOfOffset(text, finding.begin);
    return file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column) + ": " +
           SeverityName(finding) + ": " + FindingText(finding);
}

std::string FindingJson(const std::string& file, const std::string& text, const Finding& finding) {
    const LineColumn at = LineColumnOfOffset(text, finding.begin);
    // length is the finding's span in bytes, end minus begin.
    const nlohmann::json json = {{"file", file},
                                 {"line", at.line},
                                 {"column", at.column},
                                 {"length", finding.end - finding.begin},
                                 {"severity", SeverityName(finding)},
                                 {"message", FindingText(finding)}};
    // A file name that is no UTF-8 is shown with replacement characters, not refused.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

int CheckFiles(const CheckRun& run) {
    CommandDatabase database;
    CallForms forms;
    std::string error;
    if (!OpenReference(run.references, database) || !ReadCallForms(database, forms, &error)) {
        // Only the first place is named in the message, even when several were tried.
        const std::string place = run.references.empty() ? "" : " " + run.references.front();
        run.err("orvex-link: cannot read the command reference" + place +
                (error.empty() ? "" : ": " + error));
        return kExitPortFailed;
    }
    int status = kExitOk;
    for (const std::string& file : run.files) {
        std::string bytes;
        if (!ReadWholeFile(file, bytes, error)) {
            run.err("orvex-link: cannot check " + file + ": " + error);
            // A file that cannot be read is reported and skipped, and the rest are still checked.
            status = kExitPortFailed;
            continue;
        }
        // The whole file, NUL bytes and all, as 8-bit text: each byte one character, so
        // lines and columns are the editor's.
        const std::string text = DecodeWindows1252(bytes);
        const std::vector<Finding> findings = RunScriptCheck(text, forms);
        for (const Finding& finding : findings)
            run.out(run.json ? FindingJson(file, text, finding) : FindingLine(file, text, finding));
        const FindingCounts counts = CountFindings(findings);
        // max keeps a higher status that an earlier file has already set.
        if (counts.errors > 0 || (run.warningsAsErrors && counts.warnings > 0))
            status = std::max(status, kExitRefused);
    }
    return status;
}

std::vector<std::string> ReferencePlaces(const std::string& programDir) {
    // The database beside the program comes first, then the one in the share directory next to the
    // program directory's parent, in that order.
    return {programDir + "/tvk.db", programDir + "/../share/orvex/tvk.db"};
}
