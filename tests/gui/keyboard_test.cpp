// Real key strokes: where typing goes after start, after a file is opened and after a
// tool is clicked, and that every menu key reaches its command from either control.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/fdrepdlg.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/radiobox.h>
#include <wx/splash.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "startup/show_main_window.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "support/pty_peer.h"
#include "support/window_manager.h"
#include "widgets/headline_dialog.h"
#include "widgets/mtb.h"
#include "widgets/out_bar.h"
#include "widgets/out_bar_item.h"
#include "window/command_ids.h"
#include "window/main_frame.h"
#include "window/menu_accelerators.h"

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

    // Counts the commands that reach the main window and holds them there: the commands
    // themselves are not what these tests are about. A window manager keeps Alt-F4 for
    // itself and asks the window to close, which is what Exit does: that request counts
    // as Exit.
    void CountAndHoldCommands() {
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { ++arrivals[event.GetId()]; });
        frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
            ++arrivals[ID_EXIT];
            if (event.CanVeto())
                event.Veto();
            else
                event.Skip();
        });
    }
    // Points at the middle of `window`, where a dialog centred on it lies too.
    void PointAtMiddleOf(wxWindow* window) {
        const wxRect rect = window->GetScreenRect();
        sim.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        Settle();
    }
    // After a dialog has gone, typed letters belong in the editor, wherever the pointer
    // is over the main window and whoever manages the windows.
    void ExpectTypingReachesTheEditor(const char* letters) {
        Settle();
        PointAtStatusBar();
        const wxString before = EditorText();
        Type(letters);
        EXPECT_EQ(EditorText().length(), before.length() + strlen(letters))
            << "the keys went elsewhere; the editor holds \"" << EditorText() << "\"";
        EXPECT_TRUE(EditorText().Contains(letters)) << EditorText();
    }

    wxUIActionSimulator sim;
    std::map<int, int> arrivals;
};

// Plays steps on each modal dialog while it is up, the toolkit's own message boxes and
// file dialogs included, one step a tick from the second tick on (by then the dialog is
// on the screen). The dialog is null for a native one the toolkit has no window for.
class ModalSteps : public wxTimer, public wxModalDialogHook {
  public:
    using Step = std::function<void(wxDialog*)>;
    explicit ModalSteps(std::vector<Step> script) : steps(std::move(script)) {
        Register();
        Start(200);
    }
    ~ModalSteps() override {
        Stop();
        Unregister();
    }
    size_t Played() const { return played; }
    int Shown() const { return shown; }

  protected:
    int Enter(wxDialog* dialog) override {
        ++shown;
        current = dialog;
        up = true;
        ticks = 0;
        return wxID_NONE;  // show it as usual
    }
    void Exit(wxDialog*) override { up = false; }
    void Notify() override {
        if (!up || ++ticks < 2 || played >= steps.size())
            return;
        steps[played++](current);
    }

  private:
    std::vector<Step> steps;
    size_t played = 0;
    int shown = 0;
    wxDialog* current = nullptr;
    bool up = false;
    int ticks = 0;
};

}  // namespace

TEST_F(KeyboardTest, TypingAfterStartAndAfterOpenGoesToTheEditor) {
    frame = ShowMainWindow(values, nullptr);
    Settle();
    PointAtStatusBar();
    Type("volt");
    EXPECT_EQ(EditorText(), "volt");

    const std::string script = dir->File("amp.scp");
    WriteFileBytes(script, "amp 2\n");
    EditorOf(frame)->SetSavePoint();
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
    frame = ShowMainWindow(values, splash);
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
    CountAndHoldCommands();
    ClickInto(PaneOf(frame));
    ASSERT_EQ(wxWindow::FindFocus(), PaneOf(frame));
    for (int id : {ID_PROGRAM_SETUP, ID_TOGGLE_CONNECTION, ID_NEW}) {
        wxWindow* tool = ToolBarOf(frame)->FindWindow(id);
        ASSERT_NE(tool, nullptr);
        ClickInto(tool);
        EXPECT_EQ(arrivals[id], 1) << id;
        EXPECT_EQ(wxWindow::FindFocus(), PaneOf(frame)) << id;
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
    EditorOf(frame)->SetText(text);
    frame->AppendState("pane line\n");
    CountAndHoldCommands();
    for (wxWindow* control :
         {static_cast<wxWindow*>(EditorOf(frame)), static_cast<wxWindow*>(PaneOf(frame))}) {
        ClickInto(control);
        ASSERT_EQ(wxWindow::FindFocus(), control);
        for (const auto& key : keys) {
            SCOPED_TRACE(key.ToString() + (control == PaneOf(frame) ? " in the pane" : ""));
            arrivals.clear();
            int code = key.GetKeyCode();
            if (code >= 'A' && code <= 'Z')
                code += 'a' - 'A';
            sim.Char(code, SimulatorModifiers(key.GetFlags()));
            Settle();
            EXPECT_EQ(arrivals.size(), 1u);
            EXPECT_EQ(arrivals[key.GetCommand()], 1);
            EXPECT_EQ(EditorText(), text);
            EXPECT_EQ(PaneOf(frame)->GetText(), "pane line\n");
        }
    }

    // A key the menus leave alone keeps its meaning in the editor.
    ClickInto(EditorOf(frame));
    sim.Char(WXK_END, wxMOD_CONTROL);
    Settle();
    EXPECT_EQ(EditorOf(frame)->GetCurrentPos(), EditorOf(frame)->GetLength());
}

// Program Setup, confirmed or cancelled as a user does it: the keys typed afterwards
// reach the script.
TEST_F(KeyboardTest, TypingAfterProgramSetupGoesToTheEditor) {
    std::filesystem::create_directory(dir->File("ports"));
    ScopedPortDir ports(dir->File("ports"));
    PtyPeer instrument(ports.Port("com1"));
    instrument.Answer("*idn?\n", "X,VARO19,123,3.088\n");
    CreateFrame();
    frame->Raise();
    Settle();
    auto clickOn = [this](int id) {
        return [this, id](wxDialog* dialog) {
            PointAtMiddleOf(dialog->FindWindow(id));
            sim.MouseClick();
        };
    };
    const struct {
        const char* typed;
        ModalSteps::Step close;
    } ways[] = {
        {"esc",
         [this](wxDialog* dialog) {
             PointAtMiddleOf(dialog);
             sim.Char(WXK_ESCAPE);
         }},
        {"cancel", clickOn(wxID_CANCEL)},
        {"ok", clickOn(wxID_OK)},  // connects, then the keys are typed
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.typed);
        ModalSteps user({way.close});
        ClickInto(ToolBarOf(frame)->FindWindow(ID_PROGRAM_SETUP));
        ASSERT_EQ(user.Played(), 1u);
        ExpectTypingReachesTheEditor(way.typed);
    }
    ASSERT_EQ(PaneOf(frame)->GetText(), "Connected with VARO19, Serno. 123, Version 3.088\n");
    ExpectTypingReachesTheEditor("ok");
}

// Program Setup from the menu keys, then its pages and controls with the keys alone:
// the page keys of tabbed dialogs turn the pages round and put the keyboard on the
// page's first control, Tab reaches every control and the page bar, the bar's arrow
// keys choose a page, and the radio group's arrow keys its choice.
TEST_F(KeyboardTest, SettingsPagesAndControlsAnswerTheKeys) {
    std::filesystem::create_directory(dir->File("ports"));
    ScopedPortDir ports(dir->File("ports"));
    PtyPeer instrument(ports.Port("com1"));
    CreateFrame();
    frame->Raise();
    Settle();
    ClickInto(EditorOf(frame));

    const std::map<int, const char*> names = {
        {10000, "eol"},  {10001, "numbers"},     {10002, "tab"},   {10004, "tips"},
        {10006, "port"}, {10008, "verify"},      {10009, "check"}, {10010, "find"},
        {wxID_OK, "ok"}, {wxID_CANCEL, "cancel"}};
    struct Press {
        int key;
        int modifiers;
        const char* then;  // the page shown, then where the keyboard is
    };
    const Press presses[] = {
        // The keyboard starts on the first control: one Tab on is the second. (Under a
        // window manager the toolkit may not know where the keyboard is until a key is
        // pressed, so the start itself is not read.)
        {WXK_TAB, 0, "0 numbers"},
        {WXK_TAB, wxMOD_SHIFT, "0 eol"},
        {WXK_TAB, wxMOD_CONTROL, "1 port"},
        {WXK_TAB, wxMOD_CONTROL, "0 eol"},  // round from the last page to the first
        {WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT, "1 port"},
        {WXK_PAGEUP, wxMOD_CONTROL, "0 eol"},
        {WXK_PAGEUP, wxMOD_CONTROL, "1 port"},
        {WXK_PAGEDOWN, wxMOD_CONTROL, "0 eol"},
        {WXK_TAB, 0, "0 numbers"},
        {WXK_TAB, 0, "0 tab"},
        {WXK_TAB, 0, "0 tips"},
        {WXK_TAB, 0, "0 check"},
        {WXK_TAB, 0, "0 ok"},
        {WXK_TAB, 0, "0 cancel"},
        {WXK_TAB, 0, "0 bar"},
        {WXK_TAB, 0, "0 eol"},
        {WXK_TAB, wxMOD_SHIFT, "0 bar"},
        {WXK_DOWN, 0, "1 bar"},
        {WXK_DOWN, 0, "1 bar"},    // no page below the last
        {WXK_TAB, 0, "1 native"},  // the port list
        {WXK_TAB, 0, "1 find"},
        {WXK_TAB, 0, "1 verify"},
        {WXK_TAB, wxMOD_SHIFT, "1 find"},
        {WXK_TAB, wxMOD_SHIFT, "1 native"},
        {WXK_TAB, wxMOD_SHIFT, "1 bar"},
        {WXK_UP, 0, "0 bar"},
        {WXK_TAB, 0, "0 eol"},
        {WXK_DOWN, 0, "0 eol"},  // moves the choice, not the page
        {WXK_DOWN, 0, "0 eol"},  // round to the first choice
        {WXK_UP, 0, "0 eol"},
        {WXK_TAB, 0, "0 numbers"},
    };

    std::vector<std::string> seen;
    std::vector<std::string> markOff;  // where the bar's dotted frame did not follow the keys
    int eolChoice = -1;
    wxString barShows;
    // The first tick only lets the dialog's own loop run: a window manager gives the
    // dialog the keyboard once it has mapped it.
    ModalSteps user(
        {[](wxDialog*) {},
         [&](wxDialog* shown) {
             auto* dialog = dynamic_cast<HeadlineDialog*>(shown);
             ASSERT_NE(dialog, nullptr);
             auto where = [&] {
                 wxWindow* focus = wxWindow::FindFocus();
                 // A choice reached with Tab gives the keyboard to a button inside it that the
                 // toolkit knows no window for: "native" is that button.
                 std::string name =
                     focus == nullptr
                         ? "native"
                         : "elsewhere: " +
                               std::string(
                                   wxString(focus->GetClassInfo()->GetClassName()).utf8_str());
                 if (focus == dialog->GetBar())
                     name = "bar";
                 for (const auto& [id, control] : names) {
                     if (focus != nullptr && focus == dialog->FindWindow(id))
                         name = control;
                 }
                 const std::string state = std::to_string(dialog->GetCurrentPage()) + " " + name;
                 if (dialog->GetBar()->GetSelection()->HasFocusMark() != (name == "bar"))
                     markOff.push_back(state);
                 return state;
             };
             for (const Press& press : presses) {
                 sim.Char(press.key, press.modifiers);
                 Settle();
                 seen.push_back(where());
             }
             eolChoice = static_cast<wxRadioBox*>(dialog->FindWindow(10000))->GetSelection();
             barShows = dialog->GetBar()->GetSelection()->GetCaption();
             sim.Char(WXK_ESCAPE);
         }});
    // The Preferences menu is the fifth; its only entry is Program Setup, which Down
    // highlights.
    sim.Char(WXK_F10);
    Settle();
    for (int i = 0; i < 4; ++i) {
        sim.Char(WXK_RIGHT);
        Settle();
    }
    sim.Char(WXK_DOWN);
    Settle();
    sim.Char(WXK_RETURN);
    for (int i = 0; i < 40 && user.Played() < 2; ++i)
        Settle();
    ASSERT_EQ(user.Shown(), 1) << "the menu keys did not open Program Setup";
    ASSERT_EQ(user.Played(), 2u);
    std::vector<std::string> expected;
    for (const Press& press : presses)
        expected.push_back(press.then);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(markOff, std::vector<std::string>{});
    EXPECT_EQ(eolChoice, 1) << "the arrow keys did not move the line-end choice";
    EXPECT_EQ(barShows, "Editor");
}

// Message boxes: the unsaved-changes question answered No, and the message that a file
// cannot be opened.
TEST_F(KeyboardTest, TypingAfterAMessageBoxGoesToTheEditor) {
    CreateFrame();
    frame->Raise();
    Settle();
    ClickInto(EditorOf(frame));
    Type("volt");
    {
        ModalSteps user({[&](wxDialog*) {
            PointAtMiddleOf(frame);
            sim.Char(WXK_RETURN);  // No is the default answer
        }});
        sim.Char('n', wxMOD_CONTROL);
        Settle();
        ASSERT_EQ(user.Shown(), 1);
        ASSERT_EQ(user.Played(), 1u);
    }
    ASSERT_EQ(EditorText(), "volt");
    ExpectTypingReachesTheEditor("amp");

    EditorOf(frame)->SetSavePoint();
    promptAnswers = {wxString::FromUTF8(dir->File("missing.scp"))};
    {
        ModalSteps user({[&](wxDialog*) {
            PointAtMiddleOf(frame);
            sim.Char(WXK_RETURN);
        }});
        sim.Char('o', wxMOD_CONTROL);
        Settle();
        ASSERT_EQ(user.Shown(), 1) << "the file cannot be read";
        ASSERT_EQ(user.Played(), 1u);
    }
    ExpectTypingReachesTheEditor("x");
}

// The find dialog is a window of its own, and the keyboard goes with it while it is up.
TEST_F(KeyboardTest, TypingAfterTheFindDialogClosesGoesToTheEditor) {
    CreateFrame();
    EditorOf(frame)->SetText("urms 1\r\n");
    frame->Raise();
    Settle();
    ClickInto(EditorOf(frame));
    sim.Char('f', wxMOD_CONTROL);
    Settle();
    wxFindReplaceDialog* find = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* dialog = dynamic_cast<wxFindReplaceDialog*>(window); dialog && dialog->IsShown())
            find = dialog;
    }
    ASSERT_NE(find, nullptr);
    PointAtMiddleOf(find);
    Type("urms");
    sim.Char(WXK_ESCAPE);
    Settle();
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_FALSE(dynamic_cast<wxFindReplaceDialog*>(window) && window->IsShown());
    EXPECT_EQ(EditorText(), "urms 1\r\n") << "the search text went to the dialog";
    ExpectTypingReachesTheEditor("amp");
}

// The toolkit's own file dialogs, chosen with the keyboard: a path typed into each.
TEST_F(KeyboardTest, TypingAfterTheFileDialogsGoesToTheEditor) {
    CreateFrame();
    SetFilePromptHandler({});  // the real dialogs
    const std::string opened = dir->File("open-me.scp");
    WriteFileBytes(opened, "volt 1\n");
    frame->Raise();
    Settle();
    ClickInto(EditorOf(frame));
    {
        ModalSteps user({[&](wxDialog* dialog) {
                             PointAtMiddleOf(dialog);
                             Type(opened.c_str());  // a "/" opens the field for a path
                         },
                         [&](wxDialog*) { sim.Char(WXK_RETURN); }});
        sim.Char('o', wxMOD_CONTROL);
        for (int i = 0; i < 20 && FileNameOf(frame) != wxString::FromUTF8(opened); ++i)
            Settle();
        ASSERT_EQ(user.Played(), 2u);
    }
    ASSERT_EQ(FileNameOf(frame), wxString::FromUTF8(opened));
    ExpectTypingReachesTheEditor("amp");

    const std::string saved = dir->File("saved-as.scp");
    {
        ModalSteps user({[&](wxDialog* dialog) {
                             PointAtMiddleOf(dialog);
                             sim.Char('a', wxMOD_CONTROL);  // the proposed name goes
                             Type(saved.c_str());
                         },
                         [&](wxDialog*) { sim.Char(WXK_RETURN); }});
        ClickInto(ToolBarOf(frame)->FindWindow(ID_SAVE_AS_FILE));
        for (int i = 0; i < 20 && !std::filesystem::exists(saved); ++i)
            Settle();
        ASSERT_EQ(user.Played(), 2u);
    }
    ASSERT_TRUE(std::filesystem::exists(saved));
    ExpectTypingReachesTheEditor("end");
}
