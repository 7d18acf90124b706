/*
 * Parses the command reference text into CommandEntry records and collects every fault it finds
 * instead of stopping at the first. Run splits the text at LF. ParseLine trims and screens each
 * line, then hands it to the @group handling, to StartCommand for a "[name]" header, or to
 * AddField for brief and syntax lines. The open command is always the last element of
 * result.commands, and the per-block state describes only that one. CloseCommand checks a block,
 * including each of its translations, when the next header, an @group line or the end of the text
 * ends it. A final pass compares languages across all commands before the faults are ordered by
 * line.
 */
#include "command_source.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

#include "text/ascii_bytes.h"

namespace {

// The script language's keywords are never coloured as commands, so a command cannot
// carry one of their names.
const char* const kKeywords[] = {"if", "else", "fi", "and", "or"};

// The order here fixes the order of MarkersIn's output, and CheckText accepts a marker only when
// it matches one of these exactly, case included.
const char* const kMarkers[] = {"CC", "PC", "AIC"};

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Byte offset of the first malformed UTF-8 sequence, or npos when the text is well formed.
// Overlong forms and surrogates are refused as well: SQLite would store them, but the
// editor's control would show them as garbage.
size_t FindInvalidUtf8(const std::string& text) {
    // The bytes are read as unsigned so that the lead-byte tests below do not depend on whether
    // char is signed.
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        size_t length;
        unsigned int lowest;
        unsigned int code;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // Example: "é" is C3 A9. Here code = 0x03; the loop makes it (0x03 << 6) | 0x29 =
            // 0xE9, which is not below lowest 0x80, so the sequence is accepted.
            length = 2, lowest = 0x80, code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, lowest = 0x800, code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, lowest = 0x10000, code = c & 0x07;
        } else {
            // A stray continuation byte (10xxxxxx) or a lead byte from F8 up cannot start a
            // sequence.
            return i;
        }
        // A sequence cut off by the end of the line is reported at its lead byte.
        if (i + length > n)
            return i;
        for (size_t k = 1; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        // Below `lowest` is an overlong form. For example, C0 80 decodes to 0, which is below
        // 0x80.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return i;
        i += length;
    }
    return std::string::npos;
}

// A language code as in "brief.de:": two lower-case ASCII letters.
bool IsLanguageCode(const std::string& code) {
    return code.size() == 2 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The channel markers a text names, in a fixed order, e.g. "<CC> <AIC>".
std::string MarkersIn(const std::string& text) {
    std::string found;
    for (const char* marker : kMarkers) {
        // Each marker counts once, however often it appears. "<AIC> then <CC>" gives "<CC> <AIC>",
        // so two texts compare equal whenever they name the same set of markers.
        if (text.find(std::string("<") + marker + ">") != std::string::npos)
            found += (found.empty() ? "<" : " <") + std::string(marker) + ">";
    }
    return found;
}

// An empty list gives an empty string, and a single line comes back unchanged.
std::string JoinSyntaxLines(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += "<br>";
        text += lines[i];
    }
    return text;
}

// One Parser reads one text. Its members carry the state from line to line, so ParseCommandSource
// creates a fresh one for each call.
class Parser {
  public:
    CommandSource Run(const std::string& text);

  private:
    void ParseLine(const std::string& line);
    void StartCommand(const std::string& line);
    void AddField(const std::string& line);
    void CheckText(const std::string& text);
    void CloseCommand();
    void Fault(int line, std::string message) {
        result.faults.push_back({line, std::move(message)});
    }

    void CheckTranslation(const CommandEntry& entry, const CommandTranslation& translation);
    void CheckEveryCommandHasEveryLanguage();

    CommandSource result;
    // Maps each accepted name to the line of its first header, for the duplicate report. Names
    // that failed an earlier check are never entered.
    std::map<std::string, int> firstLineOfName;
    // The title of the latest @group, copied into each command that starts after it.
    std::string group;
    int lineNumber = 0;
    bool inCommand = false;
    int briefLine = 0;  // 0 while the open command has no brief
    // Per language of the open command: the line of its brief and of its first syntax line.
    std::map<std::string, int> translatedBriefLine;
    std::map<std::string, int> translatedSyntaxLine;
};

CommandSource Parser::Run(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        // Only LF splits lines; a CR before it is removed by ParseLine. A trailing LF adds no
        // empty last line, because start then equals the size.
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        ++lineNumber;
        ParseLine(text.substr(start, end - start));
        start = end + 1;
    }
    // Closes the final block, which no later header or @group line will close.
    CloseCommand();
    // A file that has faults but no commands gets no extra "no command" fault.
    if (result.commands.empty() && result.faults.empty())
        Fault(0, "the file holds no command");
    CheckEveryCommandHasEveryLanguage();
    std::stable_sort(result.faults.begin(), result.faults.end(),
                     [](const SourceFault& a, const SourceFault& b) { return a.line < b.line; });
    return std::move(result);
}

void Parser::ParseLine(const std::string& raw) {
    std::string line = raw;
    // Removing trailing CR makes CR LF endings work and keeps trailing blanks out of brief and
    // syntax texts.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
        line.pop_back();
    }
    // The line is still parsed after an encoding fault, so its other faults are reported too.
    const size_t bad = FindInvalidUtf8(line);
    if (bad != std::string::npos) {
        Fault(lineNumber, "invalid UTF-8 at column " + std::to_string(bad + 1));
    }
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            Fault(lineNumber, "control character at column " + std::to_string(i + 1));
            // Only the first control character of a line is reported.
            break;
        }
    }
    // Only trailing blanks were removed, so " # x" is not a comment; it reaches AddField and
    // faults there.
    if (line.empty() || line[0] == '#')
        return;
    if (StartsWith(line, "@group")) {
        // An @group line ends the open block, so field lines after it, before any header, are
        // reported as outside a command.
        CloseCommand();
        // For the bare line "@group", position 6 equals the size and this gives npos. For
        // "@groupX", the test below catches the missing blank first.
        const size_t title = line.find_first_not_of(" \t", 6);
        if (line.size() > 6 && line[6] != ' ' && line[6] != '\t') {
            Fault(lineNumber, "unknown directive; did you mean '@group Title'?");
        } else if (title == std::string::npos) {
            Fault(lineNumber, "@group needs a title");
        } else {
            group = line.substr(title);
        }
        return;
    }
    if (line[0] == '[') {
        StartCommand(line);
        return;
    }
    AddField(line);
}

void Parser::StartCommand(const std::string& line) {
    // Closes and checks the previous block before its per-language line maps are cleared below.
    CloseCommand();
    inCommand = true;
    briefLine = 0;
    translatedBriefLine.clear();
    translatedSyntaxLine.clear();
    CommandEntry entry;
    entry.line = lineNumber;
    entry.group = group;
    // The line is not empty here because it starts with '['. A lone "[" fails this test, and "[]"
    // gives an empty name.
    if (line.back() != ']') {
        Fault(lineNumber, "command header must be '[name]' with nothing after the ']'");
    } else {
        entry.name = line.substr(1, line.size() - 2);
        if (entry.name.empty()) {
            Fault(lineNumber, "empty command name");
        } else if (!IsCommandIdentifier(entry.name)) {
            Fault(lineNumber, "command name '" + entry.name +
                                  "' is not an identifier (a letter, then letters, digits, '_')");
        } else if (entry.name.size() > kMaxCommandNameLength) {
            Fault(lineNumber, "command name '" + entry.name + "' is longer than " +
                                  std::to_string(kMaxCommandNameLength) + " characters");
        } else if (std::find(std::begin(kKeywords), std::end(kKeywords), entry.name) !=
                   std::end(kKeywords)) {
            Fault(lineNumber, "command name '" + entry.name + "' is a keyword of the language");
        } else {
            const auto seen = firstLineOfName.emplace(entry.name, lineNumber);
            if (!seen.second) {
                Fault(lineNumber, "duplicate command '" + entry.name + "' (first at line " +
                                      std::to_string(seen.first->second) + ")");
            }
        }
    }
    // The entry is kept even with a faulty header, so its field lines attach to it rather than
    // each faulting as outside a command.
    result.commands.push_back(std::move(entry));
}

void Parser::AddField(const std::string& line) {
    const size_t colon = line.find(':');
    const std::string key = colon == std::string::npos ? std::string() : line.substr(0, colon);
    const size_t dot = key.find('.');
    const std::string field = key.substr(0, dot);
    // "brief.de" gives field "brief" and language "de". "brief." gives an empty language, which
    // the check below rejects because a dot is present.
    const std::string language = dot == std::string::npos ? std::string() : key.substr(dot + 1);
    if (field != "brief" && field != "syntax") {
        Fault(lineNumber,
              "expected '[name]', 'brief:', 'syntax:', 'brief.de:', 'syntax.de:', '@group' or a "
              "'#' comment at the start of the line");
        return;
    }
    if (dot != std::string::npos && !IsLanguageCode(language)) {
        Fault(lineNumber, "'" + key +
                              ":': after the dot comes a language code of two lower-case "
                              "letters, as in '" +
                              field + ".de:'");
        return;
    }
    if (language == "en") {
        Fault(lineNumber, "'" + key + ":': the English text is that of '" + field + ":'");
        return;
    }
    // This happens for fields before the first header or after an @group line.
    if (!inCommand) {
        Fault(lineNumber, "'" + key + ":' outside a command block; start the block with [name]");
        return;
    }
    CommandEntry& entry = result.commands.back();
    // A colon exists here, since without one the key and field are empty and the line was already
    // rejected.
    std::string value = line.substr(colon + 1);
    std::string* brief = &entry.brief;
    std::vector<std::string>* syntax = &entry.syntax;
    // The pointers aim at the English text unless a language is given. For a language, operator[]
    // creates its brief line entry with 0, meaning none seen yet.
    int* seenBrief = &briefLine;
    if (!language.empty()) {
        auto translation =
            std::find_if(entry.translations.begin(), entry.translations.end(),
                         [&](const CommandTranslation& t) { return t.language == language; });
        if (translation == entry.translations.end()) {
            // The translation's line is the first line of that language. The iterator is taken
            // from end() again because push_back may invalidate the old one.
            entry.translations.push_back(CommandTranslation{language, {}, {}, lineNumber});
            translation = entry.translations.end() - 1;
        }
        brief = &translation->brief;
        syntax = &translation->syntax;
        seenBrief = &translatedBriefLine[language];
    }
    if (field == "brief") {
        const size_t first = value.find_first_not_of(" \t");
        value = first == std::string::npos ? std::string() : value.substr(first);
        // A second brief is reported and dropped, so the first one stays.
        if (*seenBrief != 0) {
            Fault(lineNumber, "second '" + key + ":' in this command (first at line " +
                                  std::to_string(*seenBrief) + ")");
            return;
        }
        *seenBrief = lineNumber;
        // An empty brief is still recorded as seen, so the block does not also get a "no 'brief:'"
        // fault.
        if (value.empty())
            Fault(lineNumber, "empty '" + key + ":'");
        CheckText(value);
        *brief = value;
    } else {
        // Only one blank is removed, so indentation survives: "syntax:   x" keeps "  x". A tab is
        // not removed.
        if (!value.empty() && value[0] == ' ')
            value.erase(0, 1);
        CheckText(value);
        if (!language.empty())
            translatedSyntaxLine.emplace(language, lineNumber);
        syntax->push_back(value);
    }
}

// The tip shows these texts after replacing "<br>" and explaining the channel markers, so a
// misspelt marker would reach the user verbatim or with the wrong explanation.
void Parser::CheckText(const std::string& text) {
    // For each '<', the ASCII letters that follow form the word. "<=" or "< 5" gives an empty word
    // and is skipped.
    for (size_t lt = text.find('<'); lt != std::string::npos; lt = text.find('<', lt + 1)) {
        size_t end = lt + 1;
        while (end < text.size() && IsAsciiLetter(text[end]))
            ++end;
        const std::string word = text.substr(lt + 1, end - lt - 1);
        if (word.empty())
            continue;
        const bool closed = end < text.size() && text[end] == '>';
        const std::string lower = Lower(word);
        // "<br" is reported in any case and whether or not it is closed.
        if (lower == "br") {
            Fault(lineNumber,
                  "'<" + word + "' in the text: put each line of the tip on a 'syntax:' line");
            continue;
        }
        const bool known =
            std::find(std::begin(kMarkers), std::end(kMarkers), word) != std::end(kMarkers);
        const bool nearlyKnown = lower == "cc" || lower == "pc" || lower == "aic";
        // A closed word counts only if it matches exactly, so "<cc>" is an unknown marker. An
        // unclosed "<CC" is reported, but an unclosed "<b" in ordinary text such as "a<b" is left
        // alone.
        if (closed && !known) {
            Fault(lineNumber, "unknown marker '<" + word + ">'; the markers are <CC>, <PC>, <AIC>");
        } else if (!closed && nearlyKnown) {
            Fault(lineNumber, "marker '<" + word + "' is not closed by '>'");
        }
    }
}

void Parser::CloseCommand() {
    // Returns at once when no block is open, so Run, @group lines and the first header can all
    // call this.
    if (!inCommand)
        return;
    inCommand = false;
    const CommandEntry& entry = result.commands.back();
    const std::string who =
        entry.name.empty() ? std::string("this command") : "'" + entry.name + "'";
    if (briefLine == 0)
        Fault(entry.line, who + " has no 'brief:' line");
    // "Example" is matched case-sensitively anywhere in a line.
    const bool example =
        std::any_of(entry.syntax.begin(), entry.syntax.end(),
                    [](const std::string& s) { return s.find("Example") != std::string::npos; });
    if (!example)
        Fault(entry.line, who + " has no 'syntax:' line with an Example");
    // Translations are checked here, while translatedBriefLine and translatedSyntaxLine still hold
    // this block's lines; StartCommand clears them for the next block.
    for (const CommandTranslation& translation : entry.translations)
        CheckTranslation(entry, translation);
}

// A translation says what the English text says: it calls the command the same way and
// names the same channels, so the tip explains the same marker in either language.
void Parser::CheckTranslation(const CommandEntry& entry, const CommandTranslation& translation) {
    const std::string who =
        entry.name.empty() ? std::string("this command") : "'" + entry.name + "'";
    const std::string& language = translation.language;
    if (translatedBriefLine[language] == 0)
        Fault(translation.line, who + " has no 'brief." + language + ":' line");
    // A language given only by a brief line has no syntax. The checks below are skipped, since
    // they need its first syntax line.
    if (translation.syntax.empty()) {
        Fault(translation.line, who + " has no 'syntax." + language + ":' line");
        return;
    }
    const int syntaxLine = translatedSyntaxLine[language];
    // The comparison is exact and made after the single blank after the colon is removed on both
    // sides.
    if (!entry.syntax.empty() && translation.syntax[0] != entry.syntax[0]) {
        Fault(syntaxLine, "the first 'syntax." + language + ":' line is the call and must read '" +
                              entry.syntax[0] + "' as the first 'syntax:' line does");
    }
    // Markers are collected over the brief and all syntax lines together, so a marker may move
    // between the brief and the syntax without a fault.
    const std::string english = MarkersIn(entry.brief + entry.SyntaxText());
    const std::string translated = MarkersIn(translation.brief + translation.SyntaxText());
    if (english != translated) {
        Fault(syntaxLine, "the '" + language + "' text names the markers " +
                              (translated.empty() ? "none" : translated) + ", the English text " +
                              (english.empty() ? "none" : english));
    }
    const bool example =
        std::any_of(translation.syntax.begin(), translation.syntax.end(),
                    [](const std::string& s) { return s.find("Example") != std::string::npos; });
    if (!example) {
        Fault(syntaxLine, who + " has no 'syntax." + language +
                              ":' line with an Example (the word stays English; the editor "
                              "translates it)");
    }
}

void Parser::CheckEveryCommandHasEveryLanguage() {
    // Languages are gathered in the order they first appear. Each command, including one with a
    // faulty header, is then checked against every language.
    std::vector<std::string> languages;
    for (const CommandEntry& entry : result.commands) {
        for (const CommandTranslation& translation : entry.translations) {
            if (std::find(languages.begin(), languages.end(), translation.language) ==
                languages.end())
                languages.push_back(translation.language);
        }
    }
    for (const CommandEntry& entry : result.commands) {
        for (const std::string& language : languages) {
            if (!entry.Translation(language)) {
                const std::string who =
                    entry.name.empty() ? std::string("this command") : "'" + entry.name + "'";
                Fault(entry.line, who + " has no 'brief." + language + ":' and 'syntax." +
                                      language + ":' lines, though other commands have");
            }
        }
    }
}

}  // namespace

std::string CommandEntry::SyntaxText() const {
    return JoinSyntaxLines(syntax);
}

std::string CommandTranslation::SyntaxText() const {
    return JoinSyntaxLines(syntax);
}

const CommandTranslation* CommandEntry::Translation(const std::string& language) const {
    // Returns the first match; AddField never creates two translations of the same language in one
    // entry.
    for (const CommandTranslation& translation : translations) {
        if (translation.language == language)
            return &translation;
    }
    return nullptr;
}

bool IsCommandIdentifier(const std::string& name) {
    if (name.empty() || !IsAsciiLetter(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(), IsNameByte);
}

CommandSource ParseCommandSource(const std::string& text) {
    return Parser().Run(text);
}

CommandSource ReadCommandSource(const std::string& path) {
    CommandSource result;
    // Binary mode passes CR bytes on unchanged, and ParseLine removes them.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        result.faults.push_back({0, std::string("cannot open the file: ") + std::strerror(errno)});
        return result;
    }
    std::string text;
    char buffer[65536];
    size_t got;
    // fread returns 0 at end of file and on error; ferror below tells the two apart.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    // errno is saved before fclose, which may change it.
    const int error = errno;
    std::fclose(file);
    if (failed) {
        result.faults.push_back({0, std::string("cannot read the file: ") + std::strerror(error)});
        return result;
    }
    return ParseCommandSource(text);
}

std::string FormatFault(const std::string& path, const SourceFault& fault) {
    if (fault.line <= 0)
        return path + ": " + fault.message;
    return path + ":" + std::to_string(fault.line) + ": " + fault.message;
}
