/*
 * Tests how program settings, window placement and a pane height are written to and read back from
 * a SettingsStore, using an in-memory map store. Each load is checked against defaults: a value
 * that is out of range, missing or zero is dropped field by field rather than failing the whole
 * load. FitOnDisplays is checked separately: it moves and shrinks a saved window rectangle so that
 * it lies on one of the given displays.
 */
#include "settings/kept_settings.h"

#include <gtest/gtest.h>

#include <map>

namespace {
// A SettingsStore kept in a std::map, so each test starts from an empty store and can plant or
// erase raw values by key.
class MapStore : public SettingsStore {
  public:
    // An absent key reads as nullopt, which the loaders treat as nothing stored.
    std::optional<long> Read(const std::string& key) const override {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional<long>(found->second);
    }
    void Write(const std::string& key, long value) override { values[key] = value; }
    std::map<std::string, long> values;
};
}  // namespace

TEST(KeptSettingsTest, EditorSettingsAndFirmwareCheckComeBack) {
    ProgramSettings changed;
    changed.eolMode = 2;
    changed.showLineNumbers = false;
    changed.tabWidth = 5;
    changed.showValueTooltips = false;
    changed.verifyVersion = false;
    changed.checkScript = false;
    changed.port = "/dev/ttyS3";
    MapStore store;
    StoreKeptSettings(changed, store);
    ProgramSettings loaded;
    LoadKeptSettings(store, loaded);
    EXPECT_EQ(loaded.eolMode, 2);
    EXPECT_FALSE(loaded.showLineNumbers);
    EXPECT_EQ(loaded.tabWidth, 5);
    EXPECT_FALSE(loaded.showValueTooltips);
    EXPECT_FALSE(loaded.verifyVersion);
    EXPECT_FALSE(loaded.checkScript);
    // The port was set on the stored copy but is not among the kept values, so the loaded copy
    // keeps its own com1 while every editor and connection flag comes back.
    EXPECT_EQ(loaded.port, "com1") << "the port lives in orvex.ini only";
}

// A value outside its range (a damaged or hand-edited file) is ignored, field by field.
TEST(KeptSettingsTest, OutOfRangeValuesKeepTheDefaults) {
    const struct {
        const char* key;
        long value;
    } cases[] = {
        {"Editor/LineEnds", 1},           {"Editor/LineEnds", 4},
        {"Editor/TabWidth", 0},           {"Editor/TabWidth", 9},
        {"Editor/TabWidth", -3},          {"Editor/ShowLineNumbers", 2},
        {"Editor/ShowValueTooltips", -1}, {"Connection/VerifyVersion", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        // Each bad value gets a fresh store holding only that key, so one rejected field must
        // leave all five compared fields at their defaults.
        MapStore store;
        store.values[c.key] = c.value;
        ProgramSettings loaded;
        LoadKeptSettings(store, loaded);
        const ProgramSettings defaults;
        EXPECT_EQ(loaded.eolMode, defaults.eolMode);
        EXPECT_EQ(loaded.tabWidth, defaults.tabWidth);
        EXPECT_EQ(loaded.showLineNumbers, defaults.showLineNumbers);
        EXPECT_EQ(loaded.showValueTooltips, defaults.showValueTooltips);
        EXPECT_EQ(loaded.verifyVersion, defaults.verifyVersion);
    }
    // The limits themselves are accepted: tab width 8 loads while 9 is refused, and line ends 0
    // loads while 1 is refused.
    MapStore edges;
    edges.values = {{"Editor/TabWidth", 8}, {"Editor/LineEnds", 0}};
    ProgramSettings loaded;
    // Presetting 2 makes a loaded 0 visible even if 0 happens to be the default.
    loaded.eolMode = 2;
    LoadKeptSettings(edges, loaded);
    EXPECT_EQ(loaded.tabWidth, 8);
    EXPECT_EQ(loaded.eolMode, 0);
}

TEST(KeptSettingsTest, WindowPlacementNeedsEveryPart) {
    MapStore store;
    EXPECT_FALSE(LoadWindowPlacement(store));
    StoreWindowPlacement({{10, 20, 700, 800}, true}, store);
    const auto kept = LoadWindowPlacement(store);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->rect.x, 10);
    EXPECT_EQ(kept->rect.height, 800);
    EXPECT_TRUE(kept->maximized);
    // A zero width or a missing coordinate key makes LoadWindowPlacement return nothing at all,
    // not a partial rectangle.
    store.values["Window/Width"] = 0;
    EXPECT_FALSE(LoadWindowPlacement(store)) << "a window without width is no placement";
    store.values["Window/Width"] = 700;
    store.values.erase("Window/Y");
    EXPECT_FALSE(LoadWindowPlacement(store));
}

// The window comes back wholly on a display: moved in from beyond an edge, onto the
// display it overlaps most, shrunk to a smaller screen but never below its least size.
TEST(KeptSettingsTest, WindowIsFittedOntoADisplay) {
    // Two displays side by side: the first spans x 0 to 1280 and y 0 to 1024, the second x 1280 to
    // 3200 and y 0 to 1080.
    const std::vector<ScreenRect> two = {{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    // Worked through: x 1000 width 600 overlaps the first display by 280 and the second by 320, so
    // it moves to x 1280; 5000,3000 overlaps neither and is pushed into the first display's bottom
    // right, x 1280-600=680 and y 1024-700=324; x 3000 ends at 3600, past 3200, so it becomes
    // 2600.
    const struct {
        ScreenRect wanted;
        ScreenRect fitted;
    } cases[] = {
        {{100, 100, 600, 700}, {100, 100, 600, 700}},    // on screen: unchanged
        {{1000, 100, 600, 700}, {1280, 100, 600, 700}},  // across both: onto the one it covers most
        {{-400, -50, 600, 700}, {0, 0, 600, 700}},       // off the top left
        {{5000, 3000, 600, 700}, {680, 324, 600, 700}},  // unplugged screen: into the first
        {{3000, 200, 600, 700}, {2600, 200, 600, 700}},  // past the second's right edge
        {{1300, 10, 2500, 2500}, {1280, 0, 1920, 1080}},  // larger than the screen
    };
    for (const auto& c : cases) {
        const ScreenRect got = FitOnDisplays(c.wanted, two, 500, 600);
        EXPECT_EQ(got.x, c.fitted.x) << c.wanted.x;
        EXPECT_EQ(got.y, c.fitted.y) << c.wanted.x;
        EXPECT_EQ(got.width, c.fitted.width) << c.wanted.x;
        EXPECT_EQ(got.height, c.fitted.height) << c.wanted.x;
    }
    // A 400 by 300 display is smaller than the least size, so the width stays 500 and the window
    // is pushed to x 0, overhanging the display rather than shrinking further.
    const ScreenRect tiny = FitOnDisplays({50, 50, 800, 900}, {{0, 0, 400, 300}}, 500, 600);
    EXPECT_EQ(tiny.width, 500) << "never below the least size";
    EXPECT_EQ(tiny.x, 0);
}

TEST(KeptSettingsTest, PaneHeightFallsBackWhenUnusable) {
    MapStore store;
    EXPECT_EQ(LoadPaneHeight(store, 77), 77);
    StorePaneHeight(250, store);
    EXPECT_EQ(LoadPaneHeight(store, 77), 250);
    // A height below kMinPaneHeight, or one as large as 5000000, reads back as the caller's
    // fallback 77, just as an empty store does.
    StorePaneHeight(kMinPaneHeight - 1, store);
    EXPECT_EQ(LoadPaneHeight(store, 77), 77);
    StorePaneHeight(5000000, store);
    EXPECT_EQ(LoadPaneHeight(store, 77), 77);
}
