#pragma once

#include <wx/colour.h>

// Contrast between two colours as the ratio of their relative luminances (lighter plus
// 0.05 over darker plus 0.05): 1 for equal colours, 21 for black on white. Text of
// ordinary size reads well from 4.5 on.
double ContrastRatio(const wxColour& a, const wxColour& b);

// `preferred` when it stands out from `background` by at least `minimum`; otherwise
// black or white, whichever stands out more. Themes pair some of their colours badly,
// and a number the user cannot read is worse than one in plain black or white.
wxColour ReadableOn(const wxColour& background, const wxColour& preferred, double minimum = 4.5);
