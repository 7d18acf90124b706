// Makes the folder of one language's help book: the hand-written pages of that language,
// with the generated command reference added to them and to their contents and index.
//   help-book SOURCE PAGES OUTPUT LIST
// SOURCE is the command reference source, PAGES the language's folder (its
// reference.txt holds the words of the generated pages), OUTPUT the folder to fill
// (emptied first), LIST the file that receives the names of the book's files, one a line,
// for the archiver.
// Exit status: 0 done, 1 faults in the inputs, 2 wrong usage, 3 output not written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "command_source.h"
#include "reference_pages.h"
#include "reference_words.h"

namespace fs = std::filesystem;

namespace {

enum ExitCode { kDone = 0, kInputFaults = 1, kUsage = 2, kOutputFailed = 3 };

const char kWordsFile[] = "reference.txt";
// Where the hand-written contents and index take the generated entries.
const char kContentsMark[] = "<!-- reference contents -->";
const char kIndexMark[] = "<!-- reference index -->";

bool ReadText(const fs::path& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    *text = bytes.str();
    return static_cast<bool>(in);
}

bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

int Fault(const std::string& message, int code = kInputFaults) {
    std::fprintf(stderr, "help-book: %s\n", message.c_str());
    return code;
}

// A book without its reference would still load, so a lost mark must stop the build.
bool Insert(std::string* text, const char* mark, const std::string& entries) {
    const size_t at = text->find(mark);
    if (at == std::string::npos)
        return false;
    text->replace(at, std::string(mark).size(), entries);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fputs("usage: help-book SOURCE PAGES OUTPUT LIST\n", stderr);
        return kUsage;
    }
    const std::string sourcePath = argv[1];
    const fs::path pagesDir = argv[2];
    const fs::path outDir = argv[3];
    const fs::path listPath = argv[4];

    const CommandSource source = ReadCommandSource(sourcePath);
    for (const SourceFault& fault : source.faults)
        std::fprintf(stderr, "%s\n", FormatFault(sourcePath, fault).c_str());
    if (!source.ok())
        return kInputFaults;

    std::string wordsText;
    if (!ReadText(pagesDir / kWordsFile, &wordsText))
        return Fault("cannot read " + (pagesDir / kWordsFile).string());
    ReferenceWords words;
    std::string wordsFault;
    if (!ParseReferenceWords(wordsText, &words, &wordsFault))
        return Fault((pagesDir / kWordsFile).string() + ": " + wordsFault);
    const ReferencePages reference = BuildReferencePages(source.commands, words);

    std::error_code error;
    fs::remove_all(outDir, error);
    fs::create_directories(outDir, error);
    if (error)
        return Fault("cannot make " + outDir.string() + ": " + error.message(), kOutputFailed);

    std::vector<std::string> names;
    bool contentsDone = false, indexDone = false;
    for (const fs::directory_entry& entry : fs::directory_iterator(pagesDir)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name == kWordsFile)
            continue;
        std::string text;
        if (!ReadText(entry.path(), &text))
            return Fault("cannot read " + entry.path().string());
        const std::string extension = entry.path().extension().string();
        if (extension == ".hhc")
            contentsDone = Insert(&text, kContentsMark, reference.contents) || contentsDone;
        if (extension == ".hhk")
            indexDone = Insert(&text, kIndexMark, reference.index) || indexDone;
        if (!WriteText(outDir / name, text))
            return Fault("cannot write " + (outDir / name).string(), kOutputFailed);
        names.push_back(name);
    }
    if (!contentsDone)
        return Fault(pagesDir.string() + ": no contents file holds " + kContentsMark);
    if (!indexDone)
        return Fault(pagesDir.string() + ": no index file holds " + kIndexMark);

    for (const HelpPage& page : reference.pages) {
        if (!WriteText(outDir / page.file, page.html))
            return Fault("cannot write " + (outDir / page.file).string(), kOutputFailed);
        names.push_back(page.file);
    }
    std::string list;
    for (const std::string& name : names)
        list += name + "\n";
    if (!WriteText(listPath, list))
        return Fault("cannot write " + listPath.string(), kOutputFailed);
    return kDone;
}
