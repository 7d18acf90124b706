#pragma once

#include <string>

// The one process-wide settings record. The settings dialog edits it. `port` is kept in
// orvex.ini, the other fields in the toolkit's configuration (kept_settings.h); each starts
// at the value below until something was kept.
struct ProgramSettings {
    int eolMode = 0;  // 0: CR LF ("DOS/Windows"), 2: LF ("Unix"); applied when saving
    bool showLineNumbers = true;
    int tabWidth = 1;
    bool showValueTooltips = true;
    std::string port = "com1";  // serial device name as the user wrote it
    bool verifyVersion = true;
    bool checkScript = true;  // the script check as you type
};

ProgramSettings& Settings();
