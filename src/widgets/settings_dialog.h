#pragma once

class wxWindow;
struct ProgramSettings;

// Lets the user edit `settings` in the two-page settings dialog. True when the user
// confirmed with OK: `settings` then holds the new values; otherwise it is untouched.
// The connection page takes input only when `connectionEditable` is set.
bool ShowSettingsDialog(wxWindow* parent, ProgramSettings& settings, bool connectionEditable);
