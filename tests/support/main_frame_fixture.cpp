/*
 * Prepares and cleans up each main-window test. SetUp makes a temporary directory, switches into
 * it, points XDG_CONFIG_HOME inside it, resets the program settings, sets the test database,
 * installs a file configuration there and routes file prompts to the test's queue. CreateFrame has
 * to come after any change to values or settings. TearDown destroys the window, drops the global
 * configuration and prompt handler, and restores the working directory and environment before the
 * directory is removed.
 */
#include "support/main_frame_fixture.h"

#include <wx/fileconf.h>
#include <wx/statusbr.h>

#include "settings/program_settings.h"
#include "support/main_frame_parts.h"
#include "support/window_manager.h"
#include "window/main_frame.h"

void MainFrameTest::SetUp() {
    dir = std::make_unique<TempDir>();
    cwd = std::make_unique<ScopedCwd>(dir->Path());
    configHome = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", dir->File("config"));
    userSettingsFile = dir->File("config/orvex/orvex.ini");
    // The settings object is shared, so it is reset here to keep one test's changes out of the
    // next.
    Settings() = ProgramSettings();
    values.databasePath = ORVEX_PROGRAM_DIR "/tvk.db";
    UseConfigFile(dir->File("orvex-test.conf"));
    // Every prompt is recorded; answers are taken front first, and an empty queue yields an empty
    // optional, which the window takes as a cancel.
    SetFilePromptHandler([this](wxWindow*, const FilePromptRequest& request) {
        prompts.push_back(request);
        if (promptAnswers.empty())
            return std::optional<wxString>();
        auto answer = promptAnswers.front();
        promptAnswers.erase(promptAnswers.begin());
        return answer;
    });
}

void MainFrameTest::CreateFrame() {
    // The window is made with new and never deleted here; TearDown calls Destroy and pumps events
    // so the toolkit frees it.
    frame = new MainFrame(values, Settings(), "Orvex", wxDefaultPosition, wxDefaultSize);
    frame->Show();
    PumpEvents();
    WaitUntilActive(frame);
}

void MainFrameTest::UseConfigFile(const std::string& path) {
    // Set returns the configuration it replaces, which is deleted so repeated calls do not pile
    // up.
    delete wxConfigBase::Set(new wxFileConfig("orvex-test", wxEmptyString, wxString::FromUTF8(path),
                                              wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
}

void MainFrameTest::TearDown() {
    if (frame) {
        frame->Destroy();
        PumpEvents();
    }
    delete wxConfigBase::Set(
        nullptr);  // the window takes its own away; this is for tests without one
    SetFilePromptHandler({});
    // The working directory and environment are restored before the directory they point into is
    // removed.
    cwd.reset();
    configHome.reset();
    dir.reset();
}

void MainFrameTest::SendCommand(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    // The menu event is handled at once through the window's handler, as if the item were chosen;
    // the pump then runs what it queued.
    frame->GetEventHandler()->ProcessEvent(event);
    PumpEvents();
}

wxString MainFrameTest::EditorText() const {
    return EditorOf(frame)->GetText();
}

std::string MainFrameTest::StatusText() const {
    // Only field 0 of the status bar is read, converted to UTF-8.
    return std::string(frame->GetStatusBar()->GetStatusText(0).utf8_str());
}
