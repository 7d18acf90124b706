#include <windows.h>
// After windows.h, which they build on.
#include <shlobj.h>

#include <cstdlib>

#include "settings/settings_place.h"
#include "text/utf16.h"

// The roaming application data folder, which %APPDATA% names too: it follows the user
// from PC to PC in a domain, as a setting should.
std::string UserSettingsFile() {
    wchar_t folder[MAX_PATH];
    std::wstring base;
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        base = folder;
    else if (const wchar_t* variable = _wgetenv(L"APPDATA"))
        base = variable;
    if (base.empty())
        return std::string();
    return Utf8FromUtf16(base + L"\\Orvex\\orvex.ini");
}
