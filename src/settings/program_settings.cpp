/*
 * Hands out the single ProgramSettings, built on first call and shared afterwards.
 */
#include "settings/program_settings.h"

ProgramSettings& Settings() {
    static ProgramSettings settings;
    return settings;
}
