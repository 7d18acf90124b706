#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

// The splash screen's picture: the artwork with the program's subtitle written under
// its name. The artwork carries no words, so the subtitle can be in the reader's
// language; a subtitle too long for the picture is set smaller until it fits.
wxBitmap SplashPicture(const wxImage& artwork, const wxString& subtitle);

// The subtitle in the language of the program's texts.
wxString SplashSubtitle();
