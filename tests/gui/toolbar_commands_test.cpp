// Real mouse clicks on the main window's tools run the commands of the menu items
// with the same ids.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <filesystem>
#include <set>
#include <vector>

#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "widgets/mtb.h"
#include "widgets/mtb_button.h"
#include "widgets/mtb_toggle.h"
#include "window/command_ids.h"
#include "window/main_frame.h"

namespace {

// Lets the toolkit map, paint and deliver the simulated input: the native events need
// an event loop, which wxYield runs where none is running.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

struct Arrival {
    int id;
    int value;
};

class ToolCommandsTest : public MainFrameTest {
  protected:
    // Notes every command that reaches the main window. Those in `held` stop here:
    // their handlers open a port or a modal dialog, which their own tests cover.
    void Watch(std::set<int> held) {
        frame->Bind(wxEVT_MENU, [this, held](wxCommandEvent& event) {
            arrivals.push_back({event.GetId(), event.GetInt()});
            if (held.count(event.GetId()) == 0)
                event.Skip();
        });
    }

    wxMTBButton* Tool(int id) {
        return dynamic_cast<wxMTBButton*>(ToolBarOf(frame)->FindWindow(id));
    }

    // Moves the pointer onto the tool and clicks the left button there.
    void Click(int id) {
        wxMTBButton* tool = Tool(id);
        ASSERT_NE(tool, nullptr) << id;
        wxUIActionSimulator mouse;
        mouse.MouseMove(tool->GetScreenRect().GetPosition() + wxPoint(18, 16));
        Settle();
        mouse.MouseClick();
        Settle();
    }

    int LastArrived() const { return arrivals.empty() ? 0 : arrivals.back().id; }

    std::vector<Arrival> arrivals;
};

TEST_F(ToolCommandsTest, EachToolRunsItsMenuCommand) {
    CreateFrame();
    frame->Raise();
    Settle();
    Watch({ID_TOGGLE_CONNECTION, ID_PROGRAM_SETUP});
    const std::string first = dir->File("first.scp"), second = dir->File("second.scp");
    WriteFileBytes(first, "amp 2");

    EditorOf(frame)->SetText("volt 1");
    EditorOf(frame)->SetSavePoint();
    Click(ID_NEW);
    EXPECT_EQ(LastArrived(), ID_NEW);
    EXPECT_EQ(EditorText(), "");

    promptAnswers = {wxString(first)};
    Click(ID_OPEN_FILE);
    EXPECT_EQ(LastArrived(), ID_OPEN_FILE);
    EXPECT_EQ(EditorText(), "amp 2");

    EditorOf(frame)->SetText("amp 3");
    const size_t asked = prompts.size();
    Click(ID_SAVE_FILE);
    EXPECT_EQ(LastArrived(), ID_SAVE_FILE);
    EXPECT_EQ(prompts.size(), asked);  // the document has a file already
    EXPECT_EQ(ReadFileBytes(first), "amp 3");

    promptAnswers = {wxString(second)};
    Click(ID_SAVE_AS_FILE);
    EXPECT_EQ(LastArrived(), ID_SAVE_AS_FILE);
    ASSERT_EQ(prompts.size(), asked + 1);
    EXPECT_TRUE(prompts.back().save);
    EXPECT_EQ(ReadFileBytes(second), "amp 3");

    // The switch says which way it was turned.
    auto* toggle = dynamic_cast<wxMTBToggle*>(Tool(ID_TOGGLE_CONNECTION));
    ASSERT_NE(toggle, nullptr);
    Click(ID_TOGGLE_CONNECTION);
    ASSERT_EQ(LastArrived(), ID_TOGGLE_CONNECTION);
    EXPECT_EQ(arrivals.back().value, 1);
    EXPECT_TRUE(toggle->IsToggled());
    Click(ID_TOGGLE_CONNECTION);
    ASSERT_EQ(LastArrived(), ID_TOGGLE_CONNECTION);
    EXPECT_EQ(arrivals.back().value, 0);
    EXPECT_FALSE(toggle->IsToggled());

    // The transfer tools are off while no instrument is connected; switched on, they
    // send the commands of the Sync menu.
    for (int id : {ID_RECEIVE_SCRIPT, ID_SEND_SCRIPT, ID_PROGRAM_SETUP}) {
        SCOPED_TRACE(id);
        Tool(id)->Enable(true);
        Click(id);
        EXPECT_EQ(LastArrived(), id);
    }

    // One click, one command: nothing else arrived on the way.
    EXPECT_EQ(arrivals.size(), 9u);
}

// Changing one's mind: press on a tool, drag off it and let go there. Nothing is sent,
// and the tool does not keep a look that says otherwise.
TEST_F(ToolCommandsTest, PressDraggedOffAToolSendsNothing) {
    CreateFrame();
    frame->Raise();
    Settle();
    Watch({ID_TOGGLE_CONNECTION});
    for (int id : {ID_OPEN_FILE, ID_TOGGLE_CONNECTION}) {
        SCOPED_TRACE(id);
        wxMTBButton* tool = Tool(id);
        ASSERT_NE(tool, nullptr);
        const wxPoint centre = tool->GetScreenRect().GetPosition() + wxPoint(18, 16);
        wxUIActionSimulator mouse;
        mouse.MouseMove(centre);
        Settle();
        mouse.MouseDown();
        Settle();
        EXPECT_TRUE(tool->IsPressed());
        mouse.MouseMove(centre + wxPoint(0, 200));
        Settle();
        mouse.MouseUp();
        Settle();
        EXPECT_EQ(tool->GetState(), wxMTBButton::kNormal);
    }
    auto* toggle = dynamic_cast<wxMTBToggle*>(Tool(ID_TOGGLE_CONNECTION));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->IsToggled());
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(ToolCommandsTest, QuitToolClosesTheMainWindow) {
    CreateFrame();
    frame->Raise();
    Settle();
    wxWeakRef<wxWindow> window(frame);
    Click(ID_EXIT);
    PumpEvents();
    EXPECT_TRUE(!window || window->IsBeingDeleted());
    // Closing went the usual way: the settings were written on the way out.
    EXPECT_TRUE(std::filesystem::exists(userSettingsFile));
    if (!window)
        frame = nullptr;
}

}  // namespace
