#pragma once

// Reader of the command reference source: the text file from which tvk.db, the simulated
// instrument's command list and the help books are all made, so that they never disagree.
//
// The format, line by line (a line ends with LF or CR LF):
//   # ...            a comment (only when "#" is the line's first character)
//   (blank)          ignored; by habit it separates the blocks
//   @group Title     the heading under which the following commands are listed
//   [name]           starts the block of one command
//   brief: text      its one-line description (exactly once per block)
//   syntax: text     one line of its syntax text (once or more); the lines are joined with
//                    "<br>" in the database, and at least one of them holds "Example"
//   brief.de: text   the description in another language, named by its two-letter code
//   syntax.de: text  the syntax text in that language, all of its lines (once or more)
// After "brief:" leading blanks are dropped; after "syntax:" only the one blank that
// follows the colon is, so that the lines of an example can be indented. The same holds
// for the lines of a language.
//
// A language's lines are held to the English ones: its first syntax line is the call and
// equal to the English first line, it names the same channel markers, and at least one of
// its lines holds the word "Example" (the editor puts the reader's word in its place). A
// language given for one command must be given for every command, so that no reader meets
// a description in the wrong language.

#include <string>
#include <vector>

// A command's description and syntax in another language.
struct CommandTranslation {
    std::string language;             // two lower-case letters, e.g. "de"
    std::string brief;                // empty when the block has no brief line for it
    std::vector<std::string> syntax;  // one entry per line of the tip
    int line = 0;                     // line where the language first appears in the block

    // The syntax text as the database holds it: the lines joined with "<br>".
    std::string SyntaxText() const;
};

struct CommandEntry {
    std::string name;
    std::string brief;
    std::vector<std::string> syntax;               // one entry per line of the tip
    std::string group;                             // empty when no @group came before it
    int line = 0;                                  // line of the [name] header
    std::vector<CommandTranslation> translations;  // in the order they appear in the block

    // The syntax text as the database holds it: the lines joined with "<br>".
    std::string SyntaxText() const;
    // The command in `language`, or null when the block does not give that language.
    const CommandTranslation* Translation(const std::string& language) const;
};

struct SourceFault {
    int line = 0;  // 0 when the fault concerns the file as a whole
    std::string message;
};

struct CommandSource {
    std::vector<CommandEntry> commands;  // in the order of the file
    std::vector<SourceFault> faults;     // every fault found, in the order of the file

    bool ok() const { return faults.empty(); }
};

// The longest command name we ship. The instrument's commands are short words; a name
// longer than this in the source is a slip (two names run together, a lost separator),
// and the bound finds it when the reference is built instead of in a user's tip. It is
// also what the scanner keeps of an identifier without reaching for the heap.
constexpr size_t kMaxCommandNameLength = 31;

// Parses and checks the whole text. The commands are returned even when faults were found,
// so that a caller can list what it did understand; only a fault-free result is fit to ship.
CommandSource ParseCommandSource(const std::string& text);

// Reads the file at `path` and parses it; a file that cannot be read gives one fault with
// line 0.
CommandSource ReadCommandSource(const std::string& path);

// "path:line: message", or "path: message" for line 0: the form editors and build logs
// turn into a link to the place.
std::string FormatFault(const std::string& path, const SourceFault& fault);

// True for an ASCII letter followed by ASCII letters, digits and underscores.
bool IsCommandIdentifier(const std::string& name);
