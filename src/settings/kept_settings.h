#pragma once

#include <optional>
#include <string>
#include <vector>

#include "settings/program_settings.h"

// Settings kept between runs in the toolkit's configuration, beside the recent scripts:
// the editor settings, the firmware check, the main window's place and the height of the
// output pane. (orvex.ini keeps only the port.) The configuration is reached through
// SettingsStore, so that which values count and what becomes of wrong ones is decided
// here, apart from the toolkit.

// Whole numbers under keys such as "Editor/TabWidth".
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    // Nothing when the key is absent or holds no whole number.
    virtual std::optional<long> Read(const std::string& key) const = 0;
    virtual void Write(const std::string& key, long value) = 0;
};

// Takes each kept value that lies in its range; a missing or out-of-range value leaves
// the field as it was.
void LoadKeptSettings(const SettingsStore& store, ProgramSettings& settings);
void StoreKeptSettings(const ProgramSettings& settings, SettingsStore& store);

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowPlacement {
    ScreenRect rect;  // the window's normal (not maximised) place
    bool maximized = false;
};

// Nothing unless a complete placement of a sensible size was kept.
std::optional<WindowPlacement> LoadWindowPlacement(const SettingsStore& store);
void StoreWindowPlacement(const WindowPlacement& placement, SettingsStore& store);

// `wanted`, moved and if need be shrunk (never below the least size) so that it lies on
// the display it overlaps most, or on the first display when it overlaps none: a window
// kept from a larger or since unplugged screen comes back where the user can reach it.
ScreenRect FitOnDisplays(const ScreenRect& wanted, const std::vector<ScreenRect>& displays,
                         int minWidth, int minHeight);

// The output pane's kept height, or `fallback` when none or an unusable one was kept.
int LoadPaneHeight(const SettingsStore& store, int fallback);
void StorePaneHeight(int height, SettingsStore& store);

// The least height of the output pane: its title and one line of messages.
constexpr int kMinPaneHeight = 40;
