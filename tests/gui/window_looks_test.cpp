// How the main window looks and tidies up after itself: its icon, and the tips and
// lit tools that must not outlive the moment they belong to.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/stc/stc.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include "support/command_db_maker.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "support/modal_script.h"
#include "widgets/mtb.h"
#include "widgets/mtb_button.h"
#include "window/command_ids.h"
#include "window/main_frame.h"

// Last: its macros would clash with the names above.
#include <X11/Xlib.h>

namespace {

// Whether the toolkit shows a tool tip now. Tips are popup windows which the window
// manager never sees (override-redirect); the main window has no other such window
// while no menu, command tip or completion list is open.
bool ToolTipShown() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    bool shown = false;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !shown; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.override_redirect && attributes.map_state == IsViewable &&
                attributes.width > 1 && attributes.height > 1)
                shown = true;
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return shown;
}

// Pumps events until `condition` holds or about `ms` milliseconds have passed.
template <typename Condition>
bool PumpUntil(Condition condition, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        PumpEvents();
        if (condition())
            return true;
        wxMilliSleep(20);
    }
    return condition();
}

}  // namespace

using WindowLooksTest = MainFrameTest;

// The title bar showed a black square around the picture: every size of the window's
// icon must let the desktop show through at its corners.
TEST_F(WindowLooksTest, WindowIconIsTransparentAtItsCorners) {
    CreateFrame();
    const wxIconBundle icons = frame->GetIcons();
    ASSERT_FALSE(icons.IsEmpty());
    bool hasTitleBarSize = false;
    for (size_t i = 0; i < icons.GetIconCount(); ++i) {
        const wxIcon icon = icons.GetIconByIndex(i);
        ASSERT_TRUE(icon.IsOk());
        const wxImage image = wxBitmap(icon).ConvertToImage();
        const int w = image.GetWidth(), h = image.GetHeight();
        if (w <= 32)
            hasTitleBarSize = true;
        for (const wxPoint corner :
             {wxPoint(0, 0), wxPoint(w - 1, 0), wxPoint(0, h - 1), wxPoint(w - 1, h - 1)}) {
            const bool seeThrough = (image.HasAlpha() && image.GetAlpha(corner.x, corner.y) == 0) ||
                                    (image.HasMask() && image.IsTransparent(corner.x, corner.y));
            EXPECT_TRUE(seeThrough) << w << " x " << h << " at " << corner.x << ", " << corner.y;
        }
        // And the picture itself is there, not an empty square.
        EXPECT_FALSE(image.IsTransparent(w / 2, h / 2)) << w << " x " << h;
    }
    EXPECT_TRUE(hasTitleBarSize);
}

// The user rests the pointer on a tool until its tip shows, clicks, and the dialog the
// tool opens comes up: the tip must not stand over it, and once the user has closed
// the dialog elsewhere the tool must not look as if the pointer were still on it.
TEST_F(WindowLooksTest, ToolLeavesNoTipOverItsDialogAndNoLitLookAfterIt) {
    CreateFrame();
    frame->Raise();
    PumpEvents();
    auto* tool = static_cast<wxMTBButton*>(ToolBarOf(frame)->FindWindow(ID_PROGRAM_SETUP));
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->GetToolTip(), nullptr);
    const wxString tipText = tool->GetToolTip()->GetTip();
    ASSERT_FALSE(ToolTipShown());

    wxUIActionSimulator user;
    user.MouseMove(tool->GetScreenRect().GetPosition() + wxPoint(12, 12));
    ASSERT_TRUE(PumpUntil(ToolTipShown, 4000)) << "the tool's tip came up under the pointer";
    ASSERT_EQ(tool->GetState(), wxMTBButton::kHover);

    bool tipOverDialog = true;
    int stateUnderDialog = -1;
    {
        ModalScript setup({[&](wxDialog* dialog) {
            tipOverDialog = PumpUntil([] { return !ToolTipShown(); }, 1500) ? false : true;
            stateUnderDialog = tool->GetState();
            // Closed with the mouse, far from the tool.
            user.MouseMove(dialog->FindWindow(wxID_CANCEL)->GetScreenRect().GetPosition() +
                           wxPoint(8, 8));
            PumpEvents();
            user.MouseClick();
            PumpEvents();
        }});
        user.MouseClick();
        PumpUntil([&] { return setup.StepsPlayed() == 1 && !ShownModalDialog(); }, 5000);
        ASSERT_EQ(setup.StepsPlayed(), 1);
        ASSERT_FALSE(setup.Aborted());
    }  // the script would end the next dialog as one left open
    EXPECT_FALSE(tipOverDialog) << "the tool's tip stood over the dialog";
    // The main window takes no clicks while the dialog is up: a lit tool would say it did.
    EXPECT_EQ(stateUnderDialog, wxMTBButton::kNormal) << "the tool looked lit under its dialog";
    EXPECT_EQ(tool->GetState(), wxMTBButton::kNormal) << "the tool still looked lit";
    ASSERT_NE(tool->GetToolTip(), nullptr) << "the tool keeps its tip for the next time";
    EXPECT_EQ(tool->GetToolTip()->GetTip(), tipText);

    // Closed with Escape, the pointer still resting on the tool: it lights up again.
    user.MouseMove(tool->GetScreenRect().GetPosition() + wxPoint(12, 12));
    PumpEvents();
    ModalScript escape({[&](wxDialog*) {
        user.Char(WXK_ESCAPE);
        PumpEvents();
    }});
    user.MouseClick();
    PumpUntil([&] { return escape.StepsPlayed() == 1 && !ShownModalDialog(); }, 5000);
    ASSERT_EQ(escape.StepsPlayed(), 1);
    ASSERT_FALSE(escape.Aborted());
    EXPECT_EQ(tool->GetState(), wxMTBButton::kHover);
}

class CommandTipTest : public MainFrameTest {
  protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        values.databasePath = wxString::FromUTF8(dir->File("tvk.db"));
        WriteCommandDatabase(dir->File("tvk.db"), {{"tipbeep", "Sounds the beeper", ""}}, {});
        CreateFrame();
        frame->Raise();
        PumpEvents();
    }

    // Types a known command at the end of the script with real keys, which brings its tip up.
    void TypeCommand() {
        wxUIActionSimulator keys;
        wxStyledTextCtrl* editor = EditorOf(frame);
        // Without a window manager the keyboard goes to the window under the pointer.
        keys.MouseMove(editor->GetScreenRect().GetPosition() + wxPoint(60, 40));
        keys.MouseClick();
        PumpEvents();
        editor->DocumentEnd();
        for (char c : std::string("\rtipbeep")) {
            keys.Char(c == '\r' ? static_cast<int>(WXK_RETURN) : c);
            PumpEvents();
        }
        ASSERT_TRUE(editor->CallTipActive()) << editor->GetText();
    }
};

// The tip of a command stayed open after a click on the tool bar, and after another
// script had been opened, until the user pressed Escape.
TEST_F(CommandTipTest, TipClosesWhenTheUserTurnsToATool) {
    TypeCommand();
    bool tipDuringDialog = true;
    ModalScript setup({[&](wxDialog* dialog) {
        tipDuringDialog = EditorOf(frame)->CallTipActive();
        dialog->EndModal(wxID_CANCEL);
    }});
    wxUIActionSimulator user;
    user.MouseMove(ToolBarOf(frame)->FindWindow(ID_PROGRAM_SETUP)->GetScreenRect().GetPosition() +
                   wxPoint(12, 12));
    PumpEvents();
    user.MouseClick();
    PumpUntil([&] { return setup.StepsPlayed() == 1 && !ShownModalDialog(); }, 5000);
    ASSERT_EQ(setup.StepsPlayed(), 1);
    EXPECT_FALSE(tipDuringDialog);
    EXPECT_FALSE(EditorOf(frame)->CallTipActive());
}

TEST_F(CommandTipTest, TipClosesWhenAnotherScriptIsOpened) {
    TypeCommand();
    const std::string other = dir->File("other.scp");
    WriteFileBytes(other, "$a = 1\r\n");
    ASSERT_TRUE(frame->OpenScript(wxString::FromUTF8(other)));
    EXPECT_FALSE(EditorOf(frame)->CallTipActive());
}
