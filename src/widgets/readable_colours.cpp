/*
 * Measures contrast between colours with the sRGB relative-luminance formula, and picks a text
 * colour: the preferred one when it passes, else black or white.
 */
#include "widgets/readable_colours.h"

#include <algorithm>
#include <cmath>

namespace {

// The share of one sRGB channel in the perceived brightness, on a linear scale.
double LinearChannel(unsigned char value) {
    const double c = value / 255.0;
    // Low values scale linearly, higher ones follow the 2.4 power curve; 0 maps to 0, 255 to 1.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const wxColour& colour) {
    return 0.2126 * LinearChannel(colour.Red()) + 0.7152 * LinearChannel(colour.Green()) +
           0.0722 * LinearChannel(colour.Blue());
}

}  // namespace

double ContrastRatio(const wxColour& a, const wxColour& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Black and white: (1 + 0.05) / (0 + 0.05) = 21; argument order does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

wxColour ReadableOn(const wxColour& background, const wxColour& preferred, double minimum) {
    if (ContrastRatio(background, preferred) >= minimum)
        return preferred;
    const wxColour black(0, 0, 0);
    const wxColour white(255, 255, 255);
    // On a tie, black wins.
    return ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
}
