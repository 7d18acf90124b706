// Turns the command reference source into the database the editor reads, or lists the
// command names for the other tools that need them.
//   tvk-build SOURCE DATABASE    check SOURCE, then write DATABASE
//   tvk-build --names SOURCE     check SOURCE, then print the names, one per line
//   tvk-build --check SOURCE     only check SOURCE
// Exit status: 0 done, 1 faults in SOURCE (each reported as "file:line: message"),
// 2 wrong usage, 3 the output could not be written.
#include <cstdio>
#include <cstring>
#include <string>

#include "command_database_writer.h"
#include "command_source.h"

namespace {

enum ExitCode { kDone = 0, kSourceFaults = 1, kUsage = 2, kOutputFailed = 3 };

const char kUsageText[] =
    "usage: tvk-build SOURCE DATABASE    check SOURCE and write the SQLite database\n"
    "       tvk-build --names SOURCE     check SOURCE and print the command names\n"
    "       tvk-build --check SOURCE     only check SOURCE\n";

int Usage(const char* complaint) {
    if (complaint)
        std::fprintf(stderr, "tvk-build: %s\n", complaint);
    std::fputs(kUsageText, stderr);
    return kUsage;
}

// Reports every fault, so one run shows all there is to mend.
bool LoadChecked(const std::string& path, CommandSource* source) {
    *source = ReadCommandSource(path);
    for (const SourceFault& fault : source->faults) {
        std::fprintf(stderr, "%s\n", FormatFault(path, fault).c_str());
    }
    return source->ok();
}

int PrintNames(const CommandSource& source) {
    for (const CommandEntry& entry : source.commands)
        std::printf("%s\n", entry.name.c_str());
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "tvk-build: cannot write the names\n");
        return kOutputFailed;
    }
    return kDone;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
        std::fputs(kUsageText, stdout);
        return kDone;
    }
    if (argc != 3)
        return Usage("expected two arguments");

    const std::string first = argv[1];
    const bool names = first == "--names";
    const bool checkOnly = first == "--check";
    if (!names && !checkOnly && !first.empty() && first[0] == '-') {
        return Usage(("unknown option " + first).c_str());
    }
    const std::string sourcePath = names || checkOnly ? argv[2] : argv[1];

    CommandSource source;
    if (!LoadChecked(sourcePath, &source))
        return kSourceFaults;
    if (names)
        return PrintNames(source);
    if (checkOnly)
        return kDone;

    std::string error;
    if (!WriteCommandDatabase(source.commands, argv[2], &error)) {
        std::fprintf(stderr, "tvk-build: %s\n", error.c_str());
        return kOutputFailed;
    }
    return kDone;
}
