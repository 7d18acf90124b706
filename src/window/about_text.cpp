/*
 * Builds the translated About text; the version enters through %s after translation.
 */
#include "window/about_text.h"

#include <wx/intl.h>

const char kProgramVersion[] = "0.57";

wxString AboutText() {
    return wxString::Format(_("VARO19/47/53 Script Editor v%s\nAvailable for Linux and Windows\n"
                              "Copyright (C) 2026 the Orvex project"),
                            kProgramVersion);
}
