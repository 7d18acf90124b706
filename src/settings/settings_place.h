#pragma once

#include <string>

#include "settings/program_settings.h"

// Where orvex.ini lies. An orvex.ini in the working directory is used whenever there
// is one: that is where the file always was, and a user may keep one per folder on
// purpose. Otherwise each user has one file of their own, the same however the program
// was started (from a menu, by a double-click on a script in any folder, from an
// installer's last page), so a port chosen once is found again.

// The working directory's file, by its bare name.
inline constexpr char kWorkingSettingsFile[] = "orvex.ini";

// The rule itself: the working directory's file when it exists or no user's file is
// known, otherwise the user's file.
std::string ChooseSettingsFile(bool workingFileExists, const std::string& userFile);

// The user's file under the POSIX rule for configuration files: in `orvex` under
// $XDG_CONFIG_HOME when that is an absolute path (the rule ignores any other), otherwise
// under ~/.config. Empty when no home is known either. Given the variables' values
// (null when unset), so that the rule can be tried without changing the environment.
std::string XdgSettingsFile(const char* xdgConfigHome, const char* home);

// This user's own file: %APPDATA%\Orvex\orvex.ini on Windows, XdgSettingsFile of the
// environment elsewhere. Empty when the system knows no such place.
std::string UserSettingsFile();

// The file for this run: ChooseSettingsFile for the working directory and the user.
std::string SettingsFilePath();

// Writes the settings file as WriteSettingsFile does, first making the folders the
// user's file lies in when they are not there yet. Returns 0 when written.
int SaveSettingsFile(const ProgramSettings& settings, const std::string& path);
