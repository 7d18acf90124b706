#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/call_form.h"

// A look at a script as the instrument will take it, before it is sent: what the
// instrument refuses (errors) and what it runs but most likely not as meant (warnings).
// Works on the script's bytes; the editor's UTF-8 and the file's 8-bit code page give the
// same findings at the same offsets, since every byte that matters here is ASCII.

enum class Severity { Error, Warning };

enum class FindingKind {
    // errors
    Quote,                // a double quote: it would end the script on the line
    Nul,                  // a NUL byte: it ends the text on the instrument's side
    UnopenedParenthesis,  // ")" without "("
    UnclosedParenthesis,  // "(" never closed
    ElseWithoutIf,
    FiWithoutIf,
    IfWithoutFi,
    UnknownCommand,  // a called name the reference does not know
    // warnings
    ArgumentCount,        // not as many arguments as the call form has
    NeedlessParentheses,  // parentheses on a command that takes none
    ArgumentOutOfRange,   // a literal channel or input number the instrument does not have
    UnassignedVariable,   // a variable read that nothing in the script assigns
};

Severity SeverityOf(FindingKind kind);

struct Finding {
    FindingKind kind = FindingKind::Quote;
    size_t begin = 0;  // byte offsets in the script: [begin, end)
    size_t end = 0;
    std::string subject;  // the name, variable or literal concerned; empty where none
    int wanted = 0;       // ArgumentCount: the form's count
    int given = 0;        // ArgumentCount: the call's count
    ArgumentMarker marker = ArgumentMarker::None;  // ArgumentOutOfRange
    // When the instrument would meet it: a byte offset for what it meets while reading,
    // past the script's end for what is left open at the end.
    size_t met = 0;
};

// Every finding, ordered by place (and, at one place, by when it is met).
std::vector<Finding> RunScriptCheck(std::string_view script, const CallForms& forms);

// The error the instrument reports: it stops at the first one it meets. None when the
// findings hold no error.
std::optional<Finding> FirstRefusal(const std::vector<Finding>& findings);

// The message of a finding, from templates that a caller may put into another language.
// "{name}" stands for the subject, "{wanted}", "{given}", "{low}", "{high}" and "{marker}"
// for the numbers and the marker. The English defaults hold no double quote, so the
// simulated instrument can send them between quotes.
struct FindingTexts {
    std::string quote = "double quote in the script";
    std::string nul = "NUL byte in the script";
    std::string unopenedParenthesis = "unbalanced parentheses";
    std::string unclosedParenthesis = "unbalanced parentheses";
    std::string elseWithoutIf = "else without if";
    std::string fiWithoutIf = "fi without if";
    std::string ifWithoutFi = "if without fi";
    std::string unknownCommand = "unknown command {name}";
    std::string argumentCount = "{name} takes {wanted} argument(s), not {given}";
    std::string needlessParentheses = "{name} takes no parentheses";
    std::string argumentOutOfRange = "{name} is outside {marker} ({low} to {high})";
    std::string unassignedVariable = "{name} is never assigned";
};
std::string FindingText(const Finding& finding, const FindingTexts& texts = FindingTexts());

// How many errors and warnings `findings` hold.
struct FindingCounts {
    size_t errors = 0;
    size_t warnings = 0;
};
FindingCounts CountFindings(const std::vector<Finding>& findings);
