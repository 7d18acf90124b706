#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Fetching the stored script: "calc:form?\n" asks for it, the instrument answers with the
// script between double quotes (bytes before and after the quotes are kept), and "gtl\n"
// hands the instrument back to its front panel, after success and failure alike.

inline constexpr std::string_view kReceiveQuery = "calc:form?\n";
inline constexpr std::string_view kGoToLocal = "gtl\n";

// True when the answer so far holds exactly two double quotes: the whole script.
bool IsCompleteStoredScript(std::string_view answer);

// The answer as editor text: every double quote removed, every space turned into a tab
// (the send turned tabs into spaces), line ends as received, decoded from the code page.
// The line feed right after the closing quote ends the instrument's answer and is not part
// of the script: kept, it would add an empty line on every round trip. NUL bytes are kept.
std::string StoredScriptToEditorText(std::string_view answer);

// How long the line may stay quiet before the answer is complete: the receive fails this
// long after the last byte, however long the script, and a script that keeps arriving at
// the line rate is never cut off.
inline constexpr int kReceiveQuietLimitMs = 1000;
