#include "startup/language_choice.h"

#include <wx/intl.h>

#include <cstdlib>

// The toolkit knows the system's language only when that locale is installed; a user
// whose locale was never generated still reads their language and gets its help book.
static int SystemLanguage() {
    const int language = wxLocale::GetSystemLanguage();
    if (language != wxLANGUAGE_UNKNOWN)
        return language;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const wxString value = wxString::FromUTF8(std::getenv(variable));
        if (value.empty())
            continue;
        const wxLanguageInfo* info =
            wxLocale::FindLanguageInfo(value.BeforeFirst('.').BeforeFirst('@'));
        return info ? info->Language : int(wxLANGUAGE_ENGLISH);
    }
    return wxLANGUAGE_ENGLISH;
}

int LanguageForChoice(long choice) {
    switch (choice) {
        case 1:
            return wxLANGUAGE_ENGLISH;
        case 2:
            return wxLANGUAGE_GERMAN;
        default:
            return SystemLanguage();
    }
}

wxString HelpBookName(const wxString& canonicalLocaleName) {
    return canonicalLocaleName == "de_DE" ? "orvex_help_de.zip" : "orvex_help_en.zip";
}
