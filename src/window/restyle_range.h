#pragma once

#include <string>

class wxStyledTextCtrl;

// Where restyling must start so that it gives what a scan from position 0 gives:
// tokens never span a line feed, so right after the last line feed before `styledEnd`.
int RestyleStart(wxStyledTextCtrl* control, int styledEnd);

// Sets one style byte per position from `start` on, in one call.
void ApplyStyles(wxStyledTextCtrl* control, int start, const std::string& styles);
