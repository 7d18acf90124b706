#include "window/restyle_range.h"

#include <wx/stc/stc.h>

int RestyleStart(wxStyledTextCtrl* control, int styledEnd) {
    int line = control->LineFromPosition(styledEnd);
    int start = control->PositionFromLine(line);
    // A lone CR starts a line for the control, but not for the scanners.
    while (start > 0 && control->GetCharAt(start - 1) != '\n')
        start = control->PositionFromLine(--line);
    return start;
}

namespace {
// The control's message for setting many styles at once; the wrapper class has no
// method for it.
const int kSetStylingEx = 2073;
}  // namespace

void ApplyStyles(wxStyledTextCtrl* control, int start, const std::string& styles) {
    control->StartStyling(start);
    control->SendMsg(kSetStylingEx, styles.size(), reinterpret_cast<wxIntPtr>(styles.data()));
}
