#pragma once

#include <string>

// The one process-wide settings record. The settings dialog edits it; only `port`
// survives a restart (in orvex.ini), every other field starts at these values each run.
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
