#pragma once

#include "settings/kept_settings.h"

class wxConfigBase;

// The kept settings' store in the toolkit's configuration file. Without a configuration
// object, nothing is read and nothing written.
class ConfigStore : public SettingsStore {
  public:
    ConfigStore();
    std::optional<long> Read(const std::string& key) const override;
    void Write(const std::string& key, long value) override;
    // Puts what was written on disk at once, so a crash later does not lose it.
    void Flush();

  private:
    wxConfigBase* config;
};
