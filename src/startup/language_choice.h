#pragma once

#include <wx/string.h>

// The language the program speaks: 1 English, 2 German, anything else the system's
// language. A wxLanguage value.
int LanguageForChoice(long choice);

// The help book for the language the program took: German for de_DE, otherwise English.
wxString HelpBookName(const wxString& canonicalLocaleName);
