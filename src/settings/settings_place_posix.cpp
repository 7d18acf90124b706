#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "settings/settings_place.h"

std::string UserSettingsFile() {
    const char* home = std::getenv("HOME");
    // A program started without HOME (by a service, say) still has an account.
    if (!home || home[0] == '\0') {
        const passwd* account = getpwuid(getuid());
        home = account ? account->pw_dir : nullptr;
    }
    return XdgSettingsFile(std::getenv("XDG_CONFIG_HOME"), home);
}
