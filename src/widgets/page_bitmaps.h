#pragma once

#include <wx/bitmap.h>

// Pictures shown inside dialog pages. Index 0 is the 48 x 48 stop sign that warns about
// the instrument's interface settings; any other index gives wxNullBitmap.
wxBitmap PageBitmaps(int index);
