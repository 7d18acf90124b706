/*
 * Backs the settings store with the toolkit's current configuration, taken without creating one;
 * each key becomes a path at the root.
 */
#include "window/config_store.h"

#include <wx/config.h>

namespace {
wxString KeyPath(const std::string& key) {
    return "/" + wxString::FromUTF8(key);
}
}  // namespace

ConfigStore::ConfigStore() : config(wxConfigBase::Get(false)) {}

std::optional<long> ConfigStore::Read(const std::string& key) const {
    long value = 0;
    // No key and no configuration both read as empty.
    if (!config || !config->Read(KeyPath(key), &value))
        return std::nullopt;
    return value;
}

void ConfigStore::Write(const std::string& key, long value) {
    if (config)
        config->Write(KeyPath(key), value);
}

void ConfigStore::Flush() {
    if (config)
        config->Flush();
}
