// Real key strokes: where typing goes after start, after a file is opened and after a
// tool is clicked, and that every menu key reaches its command from either control.
#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/splash.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <map>
#include <vector>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/menu_accelerators.h"
#include "app/show_main_window.h"
#include "support/main_frame_fixture.h"
#include "widgets/mtb.h"

namespace {

// Simulated input needs the toolkit's native events handled, which wxYield does where
// no main loop runs.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

int SimulatorModifiers(int accelFlags) {
    int modifiers = 0;
    if (accelFlags & wxACCEL_CTRL)
        modifiers |= wxMOD_CONTROL;
    if (accelFlags & wxACCEL_SHIFT)
        modifiers |= wxMOD_SHIFT;
    if (accelFlags & wxACCEL_ALT)
        modifiers |= wxMOD_ALT;
    return modifiers;
}

class KeyboardTest : public MainFrameTest {
  protected:
    // Without a window manager the X server gives the keyboard to the top-level window
    // under the pointer; the status bar is neither text control, so where the keys end
    // up inside the window is the window's own choice.
    void PointAtStatusBar() {
        sim.MouseMove(frame->GetStatusBar()->GetScreenRect().GetPosition() + wxPoint(40, 8));
        Settle();
    }
    void ClickInto(wxWindow* window) {
        const wxRect rect = window->GetScreenRect();
        sim.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        Settle();
        sim.MouseClick();
        Settle();
    }
    void Type(const char* text) {
        sim.Text(text);
        Settle();
    }

    // Counts the commands that reach the main window; those in `held` go no further.
    void Count(bool holdAll) {
        frame->Bind(wxEVT_MENU, [this, holdAll](wxCommandEvent& event) {
            ++arrivals[event.GetId()];
            if (!holdAll)
                event.Skip();
        });
    }

    wxUIActionSimulator sim;
    std::map<int, int> arrivals;
};

}  // namespace

TEST_F(KeyboardTest, TypingAfterStartAndAfterOpenGoesToTheEditor) {
    frame = ShowMainWindow(nullptr);
    Settle();
    PointAtStatusBar();
    Type("volt");
    EXPECT_EQ(EditorText(), "volt");

    const std::string script = dir->File("amp.scp");
    WriteFileBytes(script, "amp 2\n");
    frame->ScriptEditor->SetSavePoint();
    promptAnswers = {wxString(script)};
    sim.Char('o', wxMOD_CONTROL);
    Settle();
    ASSERT_EQ(prompts.size(), 1u);
    Type("x");
    EXPECT_EQ(EditorText(), "xamp 2\n");
}

// The splash screen takes the keyboard while it is up. When it goes, the keys must
// reach the editor even with the pointer nowhere near the main window.
TEST_F(KeyboardTest, KeyboardComesBackToTheEditorWhenTheSplashGoes) {
    wxBitmap picture(120, 80);
    auto* splash = new wxSplashScreen(picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 400,
                                      nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    Settle();
    frame = ShowMainWindow(splash);
    const wxRect window = frame->GetScreenRect();
    sim.MouseMove(window.GetRight() + 100, window.GetBottom() + 100);
    for (int i = 0; i < 10; ++i)
        Settle();  // well past the splash's time
    ASSERT_FALSE(window.Contains(wxGetMousePosition()));
    Type("amp");
    EXPECT_EQ(EditorText(), "amp");
}

TEST_F(KeyboardTest, ClickingAToolLeavesTheFocusWhereItWas) {
    CreateFrame();
    frame->Raise();
    Settle();
    Count(true);  // the commands themselves are not what this is about
    ClickInto(frame->StatePane);
    ASSERT_EQ(wxWindow::FindFocus(), frame->StatePane);
    for (int id : {ID_PROGRAM_SETUP, ID_TOGGLE_CONNECTION, ID_NEW}) {
        wxWindow* tool = frame->toolBar->FindWindow(id);
        ASSERT_NE(tool, nullptr);
        ClickInto(tool);
        EXPECT_EQ(arrivals[id], 1) << id;
        EXPECT_EQ(wxWindow::FindFocus(), frame->StatePane) << id;
    }
}

// The table is read from the menus, so an item added later is tried as well.
TEST_F(KeyboardTest, EveryMenuKeyReachesItsCommandFromEitherControl) {
    CreateFrame();
    frame->Raise();
    Settle();
    const std::vector<wxAcceleratorEntry> keys = MenuAccelerators(frame->GetMenuBar());
    std::map<int, wxString> shown;
    for (const auto& key : keys)
        shown[key.GetCommand()] = key.ToString();
    EXPECT_EQ(shown[ID_RECEIVE_SCRIPT], "Ctrl+L");
    EXPECT_EQ(shown[ID_ABOUT], "Ctrl+A");
    EXPECT_EQ(shown[ID_CLEAR_STATE], "Ctrl+Shift+C");
    EXPECT_EQ(shown[ID_EXIT], "Alt+F4");

    const wxString text = "first line\r\nsecond line\r\n";
    frame->ScriptEditor->SetText(text);
    frame->AppendState("pane line\n");
    Count(true);
    for (wxWindow* control :
         {static_cast<wxWindow*>(frame->ScriptEditor), static_cast<wxWindow*>(frame->StatePane)}) {
        ClickInto(control);
        ASSERT_EQ(wxWindow::FindFocus(), control);
        for (const auto& key : keys) {
            SCOPED_TRACE(key.ToString() + (control == frame->StatePane ? " in the pane" : ""));
            arrivals.clear();
            int code = key.GetKeyCode();
            if (code >= 'A' && code <= 'Z')
                code += 'a' - 'A';
            sim.Char(code, SimulatorModifiers(key.GetFlags()));
            Settle();
            EXPECT_EQ(arrivals.size(), 1u);
            EXPECT_EQ(arrivals[key.GetCommand()], 1);
            EXPECT_EQ(EditorText(), text);
            EXPECT_EQ(frame->StatePane->GetText(), "pane line\n");
        }
    }

    // A key the menus leave alone keeps its meaning in the editor.
    ClickInto(frame->ScriptEditor);
    sim.Char(WXK_END, wxMOD_CONTROL);
    Settle();
    EXPECT_EQ(frame->ScriptEditor->GetCurrentPos(), frame->ScriptEditor->GetLength());
}
