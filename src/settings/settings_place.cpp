#include "settings/settings_place.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "settings/settings_file.h"

std::string ChooseSettingsFile(bool workingFileExists, const std::string& userFile) {
    if (workingFileExists || userFile.empty())
        return kWorkingSettingsFile;
    return userFile;
}

std::string XdgSettingsFile(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome && xdgConfigHome[0] == '/')
        return std::string(xdgConfigHome) + "/orvex/orvex.ini";
    if (home && home[0] != '\0')
        return std::string(home) + "/.config/orvex/orvex.ini";
    return std::string();
}

std::string SettingsFilePath() {
    // Anything of that name counts, as it always did: a folder or a pipe there is
    // refused when read or written, and the start goes on with the defaults.
    struct stat status;
    return ChooseSettingsFile(stat(kWorkingSettingsFile, &status) == 0, UserSettingsFile());
}

int SaveSettingsFile(const ProgramSettings& settings, const std::string& path) {
    // The path is UTF-8; u8path hands it to the system's wide calls on Windows.
    const std::filesystem::path folder = std::filesystem::u8path(path).parent_path();
    std::error_code ignored;
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
    return WriteSettingsFile(settings, path);
}
