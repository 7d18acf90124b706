#include <gtest/gtest.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/html/helpwnd.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/uiaction.h>

#include <ostream>
#include <string>

#include "startup/language_choice.h"
#include "support/help_book_maker.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "support/message_box_expectation.h"
#include "window/about_text.h"
#include "window/command_ids.h"
#include "window/help_window_texts.h"
#include "window/main_frame.h"

namespace {

// Moves the pointer over `target` (without a window manager the keyboard follows the
// pointer), clicking into it when `click` is set, then presses the key.
void PressOver(wxWindow* target, int key, int modifiers = wxMOD_NONE, bool click = false) {
    wxUIActionSimulator sim;
    sim.MouseMove(target->GetScreenRect().GetPosition() + wxPoint(30, 10));
    PumpEvents();
    if (click) {
        sim.MouseClick();
        PumpEvents();
        EXPECT_EQ(wxWindow::FindFocus(), target) << "the click gave the control the focus";
    }
    sim.Char(key, modifiers);
    PumpEvents();
}

}  // namespace

class HelpTest : public MainFrameTest {
  protected:
    void TearDown() override {
        if (frame && HelpOf(frame)->GetFrame()) {
            HelpOf(frame)->GetFrame()->Destroy();
            PumpEvents();
        }
        MainFrameTest::TearDown();
    }

    // The page the help window shows, or empty when it is not open.
    wxString OpenedHelpPage() {
        wxHtmlHelpFrame* window = HelpOf(frame)->GetFrame();
        if (!window || !window->IsShown())
            return wxString();
        return window->GetHelpWindow()->GetHtmlWindow()->GetOpenedPageTitle();
    }
};

TEST_F(HelpTest, F1OpensTheContentsPageFromEditorAndPane) {
    WriteHelpBook(dir->File("orvex_help_en.zip"), "Orvex help");
    values.helpBookPath = dir->File("orvex_help_en.zip");
    CreateFrame();
    frame->Raise();
    PressOver(EditorOf(frame), WXK_F1, wxMOD_NONE, true);
    for (int i = 0; i < 20 && OpenedHelpPage().empty(); ++i)
        PumpEvents();
    EXPECT_EQ(OpenedHelpPage(), "Orvex help");
    EXPECT_EQ(EditorOf(frame)->GetText(), "") << "F1 typed nothing";
    SaveScreenshot(HelpOf(frame)->GetFrame(), "help-window");

    HelpOf(frame)->GetFrame()->Close();
    PumpEvents();
    EXPECT_EQ(OpenedHelpPage(), "");
    frame->Raise();
    PressOver(PaneOf(frame), WXK_F1, wxMOD_NONE, true);
    for (int i = 0; i < 20 && OpenedHelpPage().empty(); ++i)
        PumpEvents();
    EXPECT_EQ(OpenedHelpPage(), "Orvex help") << "from the output pane";
}

// Start-up picks the book from the locale's canonical name: only "de_DE" is German.
struct BookCase {
    const char* canonicalName;
    const char* title;
};

void PrintTo(const BookCase& c, std::ostream* out) {
    *out << c.canonicalName;
}

class HelpBookChoiceTest : public HelpTest, public testing::WithParamInterface<BookCase> {};

TEST_P(HelpBookChoiceTest, TheLanguageChoosesTheBook) {
    WriteHelpBook(dir->File("orvex_help_en.zip"), "Orvex help");
    WriteHelpBook(dir->File("orvex_help_de.zip"), "Orvex-Hilfe");
    values.helpBookPath = dir->File(HelpBookName(GetParam().canonicalName).ToStdString());
    CreateFrame();
    SendCommand(ID_HELP);
    EXPECT_EQ(OpenedHelpPage(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Locales, HelpBookChoiceTest,
                         testing::Values(BookCase{"de_DE", "Orvex-Hilfe"},
                                         BookCase{"de_AT", "Orvex help"},
                                         BookCase{"en_GB", "Orvex help"}),
                         [](const testing::TestParamInfo<BookCase>& info) {
                             return std::string(info.param.canonicalName);
                         });

TEST_F(HelpTest, MissingBookOpensAnEmptyWindowAndSaysWhy) {
    values.helpBookPath = dir->File("orvex_help_en.zip");
    CreateFrame();
    SeenMessageBox box;
    wxTEST_DIALOG(SendCommand(ID_HELP), ExpectMessageBox(box));
    EXPECT_NE(box.message.find(values.helpBookPath.ToStdString()), std::string::npos)
        << box.message;
    ASSERT_NE(HelpOf(frame)->GetFrame(), nullptr);
    EXPECT_TRUE(HelpOf(frame)->GetFrame()->IsShown());
}

TEST_F(HelpTest, CtrlAShowsTheAboutBox) {
    CreateFrame();
    frame->Raise();
    SeenMessageBox box;
    EditorOf(frame)->SetText("urms");
    // In the editor Ctrl-A is the menu's, not the control's "select all".
    wxTEST_DIALOG(PressOver(EditorOf(frame), 'a', wxMOD_CONTROL, true), ExpectMessageBox(box));
    EXPECT_TRUE(EditorOf(frame)->GetSelectedText().empty());
    EXPECT_EQ(box.caption, "About Varo Script Editor");
    EXPECT_EQ(box.message.substr(0, box.message.find('\n')), "VARO19/47/53 Script Editor v0.57");
    EXPECT_EQ(std::count(box.message.begin(), box.message.end(), '\n'), 2) << box.message;
    EXPECT_NE(box.message.back(), '\n');
    EXPECT_TRUE(box.style & wxICON_INFORMATION);
}

// A help window text spelled differently from the toolkit's is never looked up, so
// each must be one the toolkit's own German catalog translates.
TEST(HelpWindowTexts, AreTheToolkitsOwnTexts) {
    wxLocale german;
    {
        wxLogNull quiet;
        german.Init(wxLANGUAGE_GERMAN, wxLOCALE_DONT_LOAD_DEFAULT);
    }
    ASSERT_TRUE(german.AddCatalog("wxstd-3.2")) << "the toolkit's German catalog (wx3.2-i18n)";
    ASSERT_EQ(HelpWindowTexts().size(), 36u);
    for (const char* text : HelpWindowTexts())
        EXPECT_NE(wxGetTranslation(text, "wxstd-3.2"), text) << text;
}

// The help window keeps its layout in the configuration store, which the main window
// creates and, when it goes, writes out.
TEST_F(HelpTest, HelpWindowSizeSurvivesARestart) {
    WriteHelpBook(dir->File("orvex_help_en.zip"), "Orvex help");
    values.helpBookPath = dir->File("orvex_help_en.zip");
    CreateFrame();
    SendCommand(ID_HELP);
    ASSERT_NE(HelpOf(frame)->GetFrame(), nullptr);
    HelpOf(frame)->GetFrame()->SetSize(wxSize(640, 420));
    PumpEvents();
    HelpOf(frame)->GetFrame()->Close();
    frame->Destroy();
    PumpEvents();

    UseConfigFile(dir->File("orvex-test.conf"));  // what the next start reads
    CreateFrame();
    SendCommand(ID_HELP);
    ASSERT_NE(HelpOf(frame)->GetFrame(), nullptr);
    EXPECT_EQ(HelpOf(frame)->GetFrame()->GetSize(), wxSize(640, 420));
}
