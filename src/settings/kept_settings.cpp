/*
 * Moves the editor and connection settings, the main window's place and the output pane's height
 * between ProgramSettings or WindowPlacement and a SettingsStore of whole numbers. Every load goes
 * through ReadInRange, so a missing, non-numeric or out-of-range entry leaves the caller's value
 * alone or yields nothing, never a damaged value. Stores write each field back unchecked, with
 * booleans as 0 or 1. FitOnDisplays never touches the store: it takes a loaded rectangle and the
 * current displays and returns one the user can reach.
 */
#include "settings/kept_settings.h"

#include <algorithm>

namespace {

const char kLineEnds[] = "Editor/LineEnds";
const char kLineNumbers[] = "Editor/ShowLineNumbers";
const char kTabWidth[] = "Editor/TabWidth";
const char kValueTips[] = "Editor/ShowValueTooltips";
const char kCheckScript[] = "Editor/CheckScript";
const char kVerifyVersion[] = "Connection/VerifyVersion";
const char kWindowX[] = "Window/X";
const char kWindowY[] = "Window/Y";
const char kWindowWidth[] = "Window/Width";
const char kWindowHeight[] = "Window/Height";
const char kWindowMaximized[] = "Window/Maximized";
const char kPaneHeight[] = "Window/OutputPaneHeight";

// Larger than any screen: a bigger value is a damaged entry, not a window.
constexpr long kMaxCoordinate = 100000;

// An absent key and a value outside [low, high] both come back as nothing, so callers handle just
// one failure case.
std::optional<long> ReadInRange(const SettingsStore& store, const char* key, long low, long high) {
    const auto value = store.Read(key);
    if (value && *value >= low && *value <= high)
        return value;
    return std::nullopt;
}

// Only 0 or 1 is taken, so a stored 5 leaves `field` as it was instead of reading as true.
void LoadFlag(const SettingsStore& store, const char* key, bool& field) {
    if (const auto value = ReadInRange(store, key, 0, 1))
        field = *value != 0;
}

// Example: a spanning x 0..100 and b spanning x 80..200 give w = 100 - 80 = 20; rectangles that
// merely touch or lie apart give 0.
long Overlap(const ScreenRect& a, const ScreenRect& b) {
    const long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// The start of a span of `length` placed at `start` and pushed inside [low, low + room).
int Clamp(int start, int length, int low, int room) {
    // Example: start 900, length 300, low 0, room 1024 gives min(900, 724) = 724. When length
    // exceeds room, low wins, so the top-left corner stays on the display.
    return std::max(low, std::min(start, low + room - length));
}

}  // namespace

void LoadKeptSettings(const SettingsStore& store, ProgramSettings& settings) {
    // Only the two modes ProgramSettings knows, 0 and 2, are accepted; any other number keeps the
    // current mode.
    if (const auto eol = store.Read(kLineEnds); eol && (*eol == 0 || *eol == 2))
        settings.eolMode = static_cast<int>(*eol);
    LoadFlag(store, kLineNumbers, settings.showLineNumbers);
    if (const auto width = ReadInRange(store, kTabWidth, 1, 8))
        settings.tabWidth = static_cast<int>(*width);
    LoadFlag(store, kValueTips, settings.showValueTooltips);
    LoadFlag(store, kCheckScript, settings.checkScript);
    LoadFlag(store, kVerifyVersion, settings.verifyVersion);
}

void StoreKeptSettings(const ProgramSettings& settings, SettingsStore& store) {
    store.Write(kLineEnds, settings.eolMode);
    store.Write(kLineNumbers, settings.showLineNumbers);
    store.Write(kTabWidth, settings.tabWidth);
    store.Write(kValueTips, settings.showValueTooltips);
    store.Write(kCheckScript, settings.checkScript);
    store.Write(kVerifyVersion, settings.verifyVersion);
}

std::optional<WindowPlacement> LoadWindowPlacement(const SettingsStore& store) {
    const auto x = ReadInRange(store, kWindowX, -kMaxCoordinate, kMaxCoordinate);
    const auto y = ReadInRange(store, kWindowY, -kMaxCoordinate, kMaxCoordinate);
    const auto width = ReadInRange(store, kWindowWidth, 1, kMaxCoordinate);
    const auto height = ReadInRange(store, kWindowHeight, 1, kMaxCoordinate);
    // One missing or bad coordinate or size drops the whole placement rather than mixing kept and
    // default values.
    if (!x || !y || !width || !height)
        return std::nullopt;
    WindowPlacement placement;
    placement.rect = {static_cast<int>(*x), static_cast<int>(*y), static_cast<int>(*width),
                      static_cast<int>(*height)};
    // A missing maximised flag keeps false without discarding the placement.
    LoadFlag(store, kWindowMaximized, placement.maximized);
    return placement;
}

void StoreWindowPlacement(const WindowPlacement& placement, SettingsStore& store) {
    store.Write(kWindowX, placement.rect.x);
    store.Write(kWindowY, placement.rect.y);
    store.Write(kWindowWidth, placement.rect.width);
    store.Write(kWindowHeight, placement.rect.height);
    store.Write(kWindowMaximized, placement.maximized);
}

ScreenRect FitOnDisplays(const ScreenRect& wanted, const std::vector<ScreenRect>& displays,
                         int minWidth, int minHeight) {
    if (displays.empty())
        return wanted;
    // Starting at the first display with overlap 0 means only a strictly larger overlap replaces
    // it: with no overlap the first display wins, and ties go to the earlier display.
    const ScreenRect* best = &displays.front();
    long bestOverlap = 0;
    for (const ScreenRect& display : displays) {
        const long overlap = Overlap(wanted, display);
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = &display;
        }
    }
    ScreenRect fitted = wanted;
    // Example: width 2000 on a 1280-wide display with minWidth 400 gives 1280. If the display is
    // narrower than minWidth, minWidth wins and the window extends past the display.
    fitted.width = std::max(minWidth, std::min(wanted.width, best->width));
    fitted.height = std::max(minHeight, std::min(wanted.height, best->height));
    // The position is clamped after the size so that Clamp uses the fitted width, not the wanted
    // one.
    fitted.x = Clamp(wanted.x, fitted.width, best->x, best->width);
    fitted.y = Clamp(wanted.y, fitted.height, best->y, best->height);
    return fitted;
}

int LoadPaneHeight(const SettingsStore& store, int fallback) {
    // A kept height below kMinPaneHeight counts as unusable and gives `fallback`.
    const auto height = ReadInRange(store, kPaneHeight, kMinPaneHeight, kMaxCoordinate);
    return height ? static_cast<int>(*height) : fallback;
}

void StorePaneHeight(int height, SettingsStore& store) {
    store.Write(kPaneHeight, height);
}
