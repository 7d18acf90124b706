#pragma once

#include <gtest/gtest.h>
#include <wx/string.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/gui_support.h"
#include "support/pseudo_terminal.h"
#include "support/test_support.h"
#include "window/file_prompt.h"
#include "window/startup_values.h"

class MainFrame;

// A real main window in a temporary working directory, with the file prompts
// answered by the test: `promptAnswers` are handed out in order (empty = cancel).
class MainFrameTest : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window with `values`; tests that need another database, help book or
    // settings file change them and call it late.
    void CreateFrame();
    void SendCommand(int id);
    // The configuration the window finds (and deletes with itself) instead of the
    // user's own; SetUp gives every test a fresh one in its directory.
    void UseConfigFile(const std::string& path);
    wxString EditorText() const;
    std::string StatusText() const;

    std::unique_ptr<TempDir> dir;
    std::unique_ptr<ScopedCwd> cwd;
    // The user's own configuration folder lies in `dir` too, so a window that keeps its
    // port there never touches the real one; this is its orvex.ini.
    std::unique_ptr<ScopedEnv> configHome;
    std::string userSettingsFile;
    StartupValues values;  // what start-up would hand the window: the test's database
    MainFrame* frame = nullptr;
    std::vector<std::optional<wxString>> promptAnswers;
    std::vector<FilePromptRequest> prompts;  // what the window asked for
};
