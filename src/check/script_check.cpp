/*
 * Checks a script in one left-to-right scan that tracks open parentheses, open ifs and variable
 * uses, then reports whatever is still open at the end. Run first marks quote and NUL bytes. Scan
 * then splits the text into comments, variables, numbers, names and punctuation. Name looks words
 * up in the call forms and arms a pending call, which the next "(" turns into a group so that
 * commas and ")" can judge the arguments. Leftover groups and ifs get a met offset past the
 * script's end, and findings are sorted by place, then by met.
 */
#include "check/script_check.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "text/ascii_bytes.h"
#include "text/untravelling_byte.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Narrows [begin, end) past blanks on both sides. An all-blank range collapses to an empty range
// at its old end.
std::pair<size_t, size_t> TrimmedRange(std::string_view text, size_t begin, size_t end) {
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return {begin, end};
}

// A literal number with an optional sign, and whether it is a whole number in
// [low, high]. Anything else (a variable, an expression) is not judged.
enum class Literal { NotOne, Inside, Outside };

// Reads an optional sign with blanks after it, then digits with at most one point. With [1, 4]:
// "3" and "3.0" are Inside, "3.5", "-2" and "7" are Outside, and "$x", "3a" and "1.2.3" are
// NotOne.
Literal JudgeLiteral(std::string_view text, int low, int high) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
        while (i < text.size() && IsSpace(text[i]))
            ++i;
    }
    // Nothing after the sign, or a first byte that is no digit (".5", "x"), is not a literal
    // number.
    if (i == text.size() || !IsAsciiDigit(text[i]))
        return Literal::NotOne;
    long whole = 0;
    bool fraction = false, point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (!IsAsciiDigit(c)) {
            return Literal::NotOne;
        } else if (point) {
            fraction = fraction || c != '0';
        } else if (whole <= high) {  // larger is outside however it goes on
            // With high 4 and "123": whole becomes 1, then 12, and the third digit is skipped
            // because 12 > 4. Whole stays 12 and cannot overflow.
            whole = whole * 10 + (c - '0');
        }
    }
    // A negative non-zero value is outside whatever the range. Minus zero falls through and is
    // judged as zero.
    if (negative && (whole != 0 || fraction))
        return Literal::Outside;
    // A non-zero fraction is never a whole number, so "2.5" is outside even within [1, 4].
    return !fraction && whole >= low && whole <= high ? Literal::Inside : Literal::Outside;
}

// An open parenthesis, and the call it belongs to when the call's form is known.
struct Group {
    // Offset of the "(" itself, where an unclosed-group finding is placed.
    size_t open = 0;
    // Null for a parenthesis that belongs to no described call; such a group's commas and closing
    // are not judged.
    const CallForm* form = nullptr;
    // Bounds of the call's name, where an argument-count finding is placed.
    size_t nameBegin = 0, nameEnd = 0;
    // Commas met so far at this depth, which is also the index of the argument being read.
    int commas = 0;
    // Start of the current argument: just past the "(" or the last comma.
    size_t argumentBegin = 0;
};

struct VariableUse {
    // Set by any assignment anywhere in the script, so a read that comes before the assignment is
    // not reported either.
    bool assigned = false;
    // Every read is kept until the end, because a later assignment silences them all.
    std::vector<std::pair<size_t, size_t>> reads;
};

class Checker {
  public:
    Checker(std::string_view script, const CallForms& forms) : script(script), forms(forms) {}

    // Order matters. Byte findings come first, Scan adds what it meets while reading, and
    // leftovers come last with met past the end, so FirstRefusal prefers anything met while
    // reading.
    std::vector<Finding> Run() {
        FindUntravellingBytes();
        Scan();
        for (const Group& group : groups)
            Add(FindingKind::UnclosedParenthesis, group.open, group.open + 1,
                script.size() + group.open);
        for (size_t at : openIfs)
            Add(FindingKind::IfWithoutFi, at, at + 2, script.size() + at);
        // The map's order is arbitrary; the sort below puts these findings in place.
        for (const auto& [name, use] : variables) {
            if (use.assigned)
                continue;
            for (const auto& [begin, end] : use.reads) {
                Finding& finding = Add(FindingKind::UnassignedVariable, begin, end, begin);
                finding.subject = name;
            }
        }
        // Findings with the same begin and met keep the order they were added in.
        std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
            return a.begin != b.begin ? a.begin < b.begin : a.met < b.met;
        });
        return std::move(findings);
    }

  private:
    // The returned reference is valid only until the next Add, since push_back may reallocate;
    // callers fill it in at once.
    Finding& Add(FindingKind kind, size_t begin, size_t end, size_t met) {
        Finding finding;
        finding.kind = kind;
        finding.begin = begin;
        finding.end = end;
        finding.met = met;
        findings.push_back(std::move(finding));
        return findings.back();
    }

    Finding& AddAt(FindingKind kind, size_t begin, size_t end, std::string_view subject) {
        Finding& finding = Add(kind, begin, end, begin);
        finding.subject = std::string(subject);
        return finding;
    }

    // The search restarts one byte past each hit, so every offending byte gets its own finding.
    // The found offset is relative to the substring, hence the addition of from.
    void FindUntravellingBytes() {
        for (size_t from = 0; from < script.size();) {
            const auto found = FirstUntravellingByte(script.substr(from));
            if (!found)
                break;
            const size_t at = from + found->offset;
            Add(found->kind == UntravellingKind::Quote ? FindingKind::Quote : FindingKind::Nul, at,
                at + 1, at);
            from = at + 1;
        }
    }

    // With number set, points join the run, so "3.14" is one token. Otherwise the run stops at the
    // first byte IsNameByte rejects.
    size_t RunOf(size_t i, bool number) const {
        while (i < script.size() && (IsNameByte(script[i]) || (number && script[i] == '.')))
            ++i;
        return i;
    }

    void Scan() {
        // lineStart survives blanks, so an indented variable still begins its line; any token
        // clears it.
        bool lineStart = true;
        size_t i = 0;
        while (i < script.size()) {
            const char c = script[i];
            if (c == '\n') {
                lineStart = true;
                ++i;
                continue;
            }
            if (IsSpace(c)) {
                ++i;
                continue;
            }
            // A comment runs up to the line feed, which the next pass sees and uses to set
            // lineStart.
            if (c == '#') {
                while (i < script.size() && script[i] != '\n')
                    ++i;
                continue;
            }
            const size_t start = i;
            // A variable is the "$" plus its run, as in "$x1".
            if (c == '$') {
                i = RunOf(i + 1, false);
                Variable(start, i, lineStart);
            } else if (IsAsciiDigit(c)) {
                // Letters after digits stay with the number (an exponent, a unit), as the
                // instrument reads it.
                i = RunOf(i, true);
            } else if (IsAsciiLetter(c)) {
                i = RunOf(i, false);
                Name(start, i);
            } else {
                // Any byte not handled above is a token of its own and clears lineStart.
                Punctuation(i);
                ++i;
            }
            lineStart = false;
        }
    }

    // An assignment is a variable that begins its line and is followed by "=" (after an
    // index in brackets, for an array); elsewhere "=" compares, as in `if $x = 1`.
    void Variable(size_t begin, size_t end, bool lineStart) {
        // A lone "$" has no name to track.
        if (end - begin < 2)
            return;
        // operator[] creates the entry on first sight, so the reads and assignments of one name
        // meet in one VariableUse.
        VariableUse& use = variables[std::string(script.substr(begin, end - begin))];
        if (lineStart && FollowedByAssignment(end)) {
            use.assigned = true;
            return;
        }
        use.reads.emplace_back(begin, end);
    }

    // Skips blanks, then an optional bracketed index matched by depth on the same line, then
    // blanks again, and wants a single "=". "$a[$i[1]] = 2" passes. "$x == 1", and a bracket left
    // open to the line's end, do not.
    bool FollowedByAssignment(size_t i) const {
        auto skipBlanks = [&] {
            while (i < script.size() && (script[i] == ' ' || script[i] == '\t'))
                ++i;
        };
        skipBlanks();
        if (i < script.size() && script[i] == '[') {
            int depth = 0;
            for (; i < script.size() && script[i] != '\n'; ++i) {
                depth += script[i] == '[' ? 1 : script[i] == ']' ? -1 : 0;
                if (depth == 0)
                    break;
            }
            if (i == script.size() || script[i] != ']')
                return false;
            ++i;
            skipBlanks();
        }
        return i < script.size() && script[i] == '=' &&
               (i + 1 == script.size() || script[i + 1] != '=');
    }

    void Name(size_t begin, size_t end) {
        const std::string_view word = script.substr(begin, end - begin);
        // if pushes its offset, else only needs one open, and fi pops the innermost. All three are
        // matched by the word alone, wherever it stands on the line.
        if (word == "if") {
            openIfs.push_back(begin);
            return;
        }
        if (word == "else") {
            if (openIfs.empty())
                Add(FindingKind::ElseWithoutIf, begin, end, begin);
            return;
        }
        if (word == "fi") {
            if (openIfs.empty())
                Add(FindingKind::FiWithoutIf, begin, end, begin);
            else
                openIfs.pop_back();
            return;
        }
        // Logical words are neither commands nor looked up.
        if (word == "and" || word == "or")
            return;
        // Only a "(" right after the name, with no blank between, makes a call with parentheses.
        // "urms (1)" is a bare call followed by a plain group.
        const bool opens = end < script.size() && script[end] == '(';
        name.assign(word);
        const auto known = forms.find(name);
        if (known == forms.end()) {
            AddAt(FindingKind::UnknownCommand, begin, end, word);
            return;
        }
        const CallForm& form = known->second;
        // An undescribed form knows only the name, so nothing more is checked.
        if (!form.described)
            return;
        if (opens) {
            if (form.parentheses)
                pendingCall = Group{end, &form, begin, end, 0, end + 1};
            else
                AddAt(FindingKind::NeedlessParentheses, begin, end, word);
        } else if (!form.arguments.empty()) {
            Finding& finding = AddAt(FindingKind::ArgumentCount, begin, end, word);
            finding.wanted = static_cast<int>(form.arguments.size());
        }
    }

    void Punctuation(size_t i) {
        const char c = script[i];
        if (c == '(') {
            // The call whose name stands right before this parenthesis, if any.
            if (pendingCall && pendingCall->open == i)
                groups.push_back(*pendingCall);
            else
                groups.push_back(Group{i});
            // The "(" that armed the pending call sits right after the name, so it is always the
            // next token, and this reset ends the pending call's life.
            pendingCall.reset();
        } else if (c == ')') {
            // A ")" with nothing open is reported and otherwise ignored, so later parentheses
            // still pair up.
            if (groups.empty()) {
                Add(FindingKind::UnopenedParenthesis, i, i + 1, i);
                return;
            }
            CloseCall(groups.back(), i);
            groups.pop_back();
        } else if (c == ',' && !groups.empty() && groups.back().form) {
            Group& group = groups.back();
            EndArgument(group, i);
            ++group.commas;
            group.argumentBegin = i + 1;
        }
    }

    // Judges the argument ending at `end` against the marker at index commas. Arguments past the
    // form's count and unmarked ones are left to the count check.
    void EndArgument(const Group& group, size_t end) {
        const auto& markers = group.form->arguments;
        if (static_cast<size_t>(group.commas) >= markers.size())
            return;
        const auto range = RangeOf(markers[static_cast<size_t>(group.commas)]);
        if (!range)
            return;
        // Blanks around "5" would stop it being read as a literal; the finding covers only the
        // trimmed text.
        const auto [begin, last] = TrimmedRange(script, group.argumentBegin, end);
        const std::string_view text = script.substr(begin, last - begin);
        // NotOne and Inside both pass; only a literal outside the range is reported.
        if (JudgeLiteral(text, range->low, range->high) != Literal::Outside)
            return;
        Finding& finding = AddAt(FindingKind::ArgumentOutOfRange, begin, last, text);
        finding.marker = markers[static_cast<size_t>(group.commas)];
    }

    void CloseCall(const Group& group, size_t close) {
        if (!group.form)
            return;
        // The last argument has no comma after it, so it is judged here at the ")".
        EndArgument(group, close);
        const auto [begin, end] = TrimmedRange(script, group.argumentBegin, close);
        // Commas plus one is the count, except that "f()" or "f( )" counts as none; "f(1,)" counts
        // 2.
        const int given = group.commas == 0 && begin == end ? 0 : group.commas + 1;
        const int wanted = static_cast<int>(group.form->arguments.size());
        if (given == wanted)
            return;
        // The finding points at the call's name, not at its parentheses.
        Finding& finding = AddAt(FindingKind::ArgumentCount, group.nameBegin, group.nameEnd,
                                 script.substr(group.nameBegin, group.nameEnd - group.nameBegin));
        finding.wanted = wanted;
        finding.given = given;
    }

    std::string_view script;
    const CallForms& forms;
    std::vector<Finding> findings;
    std::vector<Group> groups;
    std::optional<Group> pendingCall;
    std::vector<size_t> openIfs;
    std::unordered_map<std::string, VariableUse> variables;
    std::string name;  // kept to look names up without a new string each time
};

// The search resumes after the inserted value, so a value that itself holds the placeholder is not
// expanded again.
void ReplaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
    for (size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

}  // namespace

Severity SeverityOf(FindingKind kind) {
    // Relies on the enum order: each kind listed before ArgumentCount is an error, and
    // ArgumentCount with every later kind is a warning.
    return kind < FindingKind::ArgumentCount ? Severity::Error : Severity::Warning;
}

std::vector<Finding> RunScriptCheck(std::string_view script, const CallForms& forms) {
    return Checker(script, forms).Run();
}

// Picks the error with the smallest met, not the first by place. An unclosed "(" early in the
// script has met past the end, so a later unknown command is reported instead.
std::optional<Finding> FirstRefusal(const std::vector<Finding>& findings) {
    std::optional<Finding> first;
    for (const Finding& finding : findings)
        if (SeverityOf(finding.kind) == Severity::Error && (!first || finding.met < first->met))
            first = finding;
    return first;
}

std::string FindingText(const Finding& finding, const FindingTexts& texts) {
    const std::string* pattern = nullptr;
    switch (finding.kind) {
        case FindingKind::Quote:
            pattern = &texts.quote;
            break;
        case FindingKind::Nul:
            pattern = &texts.nul;
            break;
        case FindingKind::UnopenedParenthesis:
            pattern = &texts.unopenedParenthesis;
            break;
        case FindingKind::UnclosedParenthesis:
            pattern = &texts.unclosedParenthesis;
            break;
        case FindingKind::ElseWithoutIf:
            pattern = &texts.elseWithoutIf;
            break;
        case FindingKind::FiWithoutIf:
            pattern = &texts.fiWithoutIf;
            break;
        case FindingKind::IfWithoutFi:
            pattern = &texts.ifWithoutFi;
            break;
        case FindingKind::UnknownCommand:
            pattern = &texts.unknownCommand;
            break;
        case FindingKind::ArgumentCount:
            pattern = &texts.argumentCount;
            break;
        case FindingKind::NeedlessParentheses:
            pattern = &texts.needlessParentheses;
            break;
        case FindingKind::ArgumentOutOfRange:
            pattern = &texts.argumentOutOfRange;
            break;
        case FindingKind::UnassignedVariable:
            pattern = &texts.unassignedVariable;
            break;
    }
    // A placeholder that a pattern lacks is simply not replaced. Values a kind does not set expand
    // to their defaults, so {given} becomes 0.
    std::string text = *pattern;
    // With no marker, {marker}, {low} and {high} expand to empty text.
    const auto range = RangeOf(finding.marker);
    ReplaceAll(text, "{name}", finding.subject);
    ReplaceAll(text, "{wanted}", std::to_string(finding.wanted));
    ReplaceAll(text, "{given}", std::to_string(finding.given));
    ReplaceAll(text, "{marker}", range ? range->text : "");
    ReplaceAll(text, "{low}", range ? std::to_string(range->low) : "");
    ReplaceAll(text, "{high}", range ? std::to_string(range->high) : "");
    return text;
}

FindingCounts CountFindings(const std::vector<Finding>& findings) {
    FindingCounts counts;
    for (const Finding& finding : findings)
        ++(SeverityOf(finding.kind) == Severity::Error ? counts.errors : counts.warnings);
    return counts;
}
