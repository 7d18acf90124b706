#pragma once

// The two scanners that colour the script editor and the output pane. Both work on
// the bytes the text control stores, NUL-terminated, and count lengths in bytes.
// They allocate nothing per token and keep no state between calls apart from the
// last identifier.

// A class number is used unchanged as a style number of the text controls, so the
// values are fixed. 3 is deliberately unused.
enum TokenClass : int {
    Other = 0,
    Comment = 1,  // the output scanner uses 1 for one character of ordinary text
    Number = 2,
    Variable = 4,
    Function = 5,
    Operator = 6,
    Keyword = 7,
    Identifier = 8,
    Command = 9,
    ErrorLine = 10,
};

// Reads one script token at `cursor`. At the terminating NUL (or with a null cursor)
// returns false and writes nothing. Otherwise stores the token's class and its length
// (at least 1), moves `cursor` past the token and returns true. Identifiers are
// checked against the known-command list.
bool NextScriptToken(const char*& cursor, int& tokenClass, int& length);

// Same contract for the output pane: from a "!" to the end of its line is one
// ErrorLine token; every other byte is a token of class 1 on its own.
bool NextOutputToken(const char*& cursor, int& tokenClass, int& length);

// The identifier NextScriptToken read last (keywords and function names included),
// whole and NUL-terminated; empty before the first one. Valid until the next
// identifier is scanned.
const char* LastIdentifier();
