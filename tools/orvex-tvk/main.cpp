// orvex-tvk: the command reference database from the command line, through the same
// code the editor uses.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "convert_database.h"
#include "editor/command_tip.h"
#include "platform/console.h"
#include "platform/program_arguments.h"
#include "reference/command_database.h"
#include "result_json.h"

namespace {

// Exit statuses: 0 when the command succeeded, 1 when it failed, 2 for wrong usage.
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// Shown on stderr with status 2 for wrong usage, and on stdout with status 0 for -h or --help.
const char* const kUsageText =
    "usage: orvex-tvk query FILE SQL     run SQL, print the result as one line of JSON\n"
    "       orvex-tvk list FILE          print the command names the editor loads\n"
    "       orvex-tvk tip FILE NAME      print the tip the editor shows for NAME\n"
    "       orvex-tvk convert OLD NEW    write an SQLite 3 copy of OLD as NEW\n"
    "FILE and OLD may be SQLite 2 or SQLite 3 files; NEW must not exist yet.\n";

int Usage() {
    WriteText(stderr, kUsageText);
    return kUsage;
}

int Fail(const std::string& message) {
    WriteText(stderr, "orvex-tvk: " + message + "\n");
    return kFailed;
}

// Prints the reason itself, so callers only need to return kFailed.
bool OpenOrComplain(CommandDatabase& database, const std::string& path) {
    if (database.Open(path))
        return true;
    Fail("cannot open " + path +
         ": missing, not readable, or not an SQLite 2 or SQLite 3 database");
    return false;
}

int Query(const std::string& path, const std::string& sql) {
    CommandDatabase database;
    if (!OpenOrComplain(database, path))
        return kFailed;
    QueryResult result(database);
    // The statement is passed as an argument, so a per-cent sign in it stays itself.
    const bool ok = result.Query("%s", sql.c_str());
    // The JSON line is written even when the query fails, so a script reads {"ok":false,...} on
    // stdout while the message also goes to stderr with status 1.
    WriteText(stdout, ResultJson(result, ok) + "\n");
    if (!ok)
        return Fail("query failed: " + result.Error());
    return 0;
}

int List(const std::string& path) {
    CommandDatabase database;
    if (!OpenOrComplain(database, path))
        return kFailed;
    std::vector<std::string> names;
    std::string error;
    if (!ReadCommandNames(database, names, &error)) {
        return Fail("cannot read the command names of " + path + ": " + error);
    }
    // One name a line, in the order ReadCommandNames returns them.
    for (const auto& name : names)
        WriteText(stdout, name + "\n");
    return 0;
}

int Tip(const std::string& path, const std::string& name) {
    CommandDatabase database;
    if (!OpenOrComplain(database, path))
        return kFailed;
    const auto tip = LookUpCommandTip(database, name.c_str(), TipTexts());
    // Any empty result counts as failure; nothing is printed on stdout then.
    if (!tip)
        return Fail("no tip for " + name + ": not in table normal exactly once");
    WriteText(stdout, *tip + "\n");
    return 0;
}

int Convert(const std::string& from, const std::string& to) {
    CommandDatabase database;
    if (!OpenOrComplain(database, from))
        return kFailed;
    std::string report;
    std::string error;
    // The report is printed only on success; on failure only the error reaches stderr.
    if (!ConvertDatabase(database, to, report, error))
        return Fail(error);
    WriteText(stdout, report);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = ArgumentsAfterName(argc, argv);
    // Help is recognised only as the single argument.
    if (args.size() == 1 && (args[0] == "-h" || args[0] == "--help")) {
        WriteText(stdout, kUsageText);
        return 0;
    }
    if (args.size() == 3 && args[0] == "query")
        return Query(args[1], args[2]);
    if (args.size() == 2 && args[0] == "list")
        return List(args[1]);
    if (args.size() == 3 && args[0] == "tip")
        return Tip(args[1], args[2]);
    if (args.size() == 3 && args[0] == "convert")
        return Convert(args[1], args[2]);
    // Unknown commands and wrong argument counts, including extra arguments, all end here with
    // status 2.
    return Usage();
}
