#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>

#include "settings/program_settings.h"
#include "support/expect_dialog.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "support/unsaved_question.h"
#include "widgets/editor_page.h"
#include "widgets/headline_dialog.h"
#include "widgets/mtb.h"
#include "window/command_ids.h"
#include "window/main_frame.h"

TEST_F(MainFrameTest, StartsWithUnnamedDocumentAndDisconnectedStatus) {
    CreateFrame();
    EXPECT_EQ(frame->GetTitle(), "unnamed  - Orvex");
    EXPECT_EQ(StatusText(), "com1 8N1 38400 disconnect");
    EXPECT_TRUE(EditorText().empty());
    EXPECT_EQ(EditorOf(frame)->GetId(), ID_SCRIPT_EDITOR);
    EXPECT_EQ(PaneOf(frame)->GetId(), ID_STATE_PANE);
    EXPECT_EQ(EditorOf(frame)->GetName(), "stcwindow");
    EXPECT_EQ(EditorOf(frame)->GetEOLMode(), wxSTC_EOL_CRLF);
    EXPECT_FALSE(EditorOf(frame)->CanUndo());
}

TEST_F(MainFrameTest, MenusCarryTheirTextsAndAccelerators) {
    CreateFrame();
    wxMenuBar* bar = frame->GetMenuBar();
    const char* titles[] = {"&File", "&Edit", "&View", "&Sync", "Preferences", "&Help"};
    ASSERT_EQ(bar->GetMenuCount(), std::size(titles));
    for (size_t i = 0; i < std::size(titles); ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), titles[i]);
    const struct {
        int id;
        const char* text;
    } items[] = {
        {ID_OPEN_COM, "&Open COM"},           {ID_NEW, "&New\tCtrl-N"},
        {ID_SAVE_AS_FILE, "&Save As File"},   {ID_EXIT, "E&xit\tAlt-F4"},
        {ID_REDO, "&Redo\tCtrl-Y"},           {ID_CLEAR_STATE, "&Clear State\tCtrl-Shift-C"},
        {ID_PROGRAM_SETUP, "&Program Setup"}, {ID_HELP, "Orvex &Help\tF1"},
        {ID_ABOUT, "&About...\tCtrl-A"},
    };
    for (const auto& item : items) {
        wxMenuItem* found = bar->FindItem(item.id);
        ASSERT_NE(found, nullptr) << item.id;
        EXPECT_EQ(found->GetItemLabel(), item.text);
        EXPECT_TRUE(found->IsEnabled());
    }
}

TEST_F(MainFrameTest, CopyWithThePaneFocusedCopiesTheEditorSelection) {
    CreateFrame();
    EditorOf(frame)->SetText("volt amp");
    EditorOf(frame)->SetSelection(0, 4);
    frame->AppendState("pane text\n");
    PaneOf(frame)->SelectAll();
    frame->Raise();
    PaneOf(frame)->SetFocus();
    PumpEvents();

    // Without a window manager the keyboard goes to the window under the pointer.
    wxUIActionSimulator sim;
    sim.MouseMove(PaneOf(frame)->GetScreenRect().GetPosition() + wxPoint(30, 10));
    PumpEvents();
    sim.Char('c', wxMOD_CONTROL);
    PumpEvents();

    wxTheClipboard->UsePrimarySelection(false);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    ASSERT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    EXPECT_EQ(data.GetText(), "volt");
}

TEST_F(MainFrameTest, EditCommandsActOnTheEditor) {
    CreateFrame();
    EditorOf(frame)->AddText("abc");
    PaneOf(frame)->SetFocus();
    SendCommand(ID_UNDO);
    EXPECT_EQ(EditorText(), "");
    SendCommand(ID_REDO);
    EXPECT_EQ(EditorText(), "abc");
    EditorOf(frame)->SetSelection(0, 1);
    SendCommand(ID_CUT);
    EXPECT_EQ(EditorText(), "bc");
    EditorOf(frame)->GotoPos(2);
    SendCommand(ID_PASTE);
    EXPECT_EQ(EditorText(), "bca");
}

TEST_F(MainFrameTest, RefusedCloseKeepsWindowAndWritesNothing) {
    CreateFrame();
    EditorOf(frame)->AddText("unsaved");
    wxTEST_DIALOG(SendCommand(ID_EXIT), AnswerUnsaved(kKeepEditing));
    EXPECT_TRUE(frame->IsShown());
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_EQ(EditorText(), "unsaved");
    EXPECT_FALSE(std::filesystem::exists("orvex.ini"));
    EXPECT_FALSE(std::filesystem::exists(userSettingsFile));
}

// Without an orvex.ini in the working directory the port goes to the user's own file,
// whose folders are made on the way, and the next start finds it there from any other
// working directory.
TEST_F(MainFrameTest, AcceptedCloseKeepsThePortInTheUsersFile) {
    CreateFrame();
    Settings().port = "com3";
    EditorOf(frame)->AddText("unsaved");
    wxTEST_DIALOG(frame->Close(false), AnswerUnsaved(kDiscardChanges));
    PumpEvents();
    frame = nullptr;  // destroyed by the close
    EXPECT_FALSE(std::filesystem::exists("orvex.ini"));
    EXPECT_EQ(ReadFileBytes(userSettingsFile), "'SERIAL'(port = \"com3\").\n\n");

    std::filesystem::create_directory("elsewhere");
    ScopedCwd elsewhere(dir->File("elsewhere"));
    Settings() = ProgramSettings();
    CreateFrame();
    EXPECT_EQ(Settings().port, "com3");
    EXPECT_EQ(StatusText(), "com3 8N1 38400 disconnect");
}

// An orvex.ini in the working directory is read and written where it is; the user's
// file stays as it was.
TEST_F(MainFrameTest, SettingsFileInTheWorkingDirectoryComesFirst) {
    std::filesystem::create_directories(dir->File("config/orvex"));
    WriteFileBytes(userSettingsFile, "'SERIAL'(port = \"com7\").\n");
    WriteFileBytes("orvex.ini", "'SERIAL'(port = \"com2\").\n");
    CreateFrame();
    EXPECT_EQ(Settings().port, "com2");
    Settings().port = "com4";
    frame->Close(false);
    PumpEvents();
    frame = nullptr;
    EXPECT_EQ(ReadFileBytes("orvex.ini"), "'SERIAL'(port = \"com4\").\n\n");
    EXPECT_EQ(ReadFileBytes(userSettingsFile), "'SERIAL'(port = \"com7\").\n");
}

TEST_F(MainFrameTest, ForcedCloseAsksNothingAndWritesNothing) {
    CreateFrame();
    EditorOf(frame)->AddText("unsaved");
    frame->Close(true);  // no dialog may come up: wxTEST_DIALOG would fail on one
    PumpEvents();
    frame = nullptr;
    EXPECT_FALSE(std::filesystem::exists("orvex.ini"));
    EXPECT_FALSE(std::filesystem::exists(userSettingsFile));
}

TEST_F(MainFrameTest, GermanCatalogTranslatesTheWindow) {
    wxLocale german;
    {
        wxLogNull quiet;
        german.Init(wxLANGUAGE_GERMAN);
    }
    wxLocale::AddCatalogLookupPathPrefix(ORVEX_PROGRAM_DIR "/");
    ASSERT_TRUE(german.AddCatalog("orvex")) << "de/LC_MESSAGES/orvex.mo beside the program";
    CreateFrame();
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), "&Datei");
    EXPECT_EQ(frame->GetTitle(), "unbenannt  - Orvex");
    EXPECT_EQ(StatusText(), "com1 8N1 38400 getrennt");
    frame->Destroy();  // before the catalog goes
    PumpEvents();
    frame = nullptr;
}

TEST_F(MainFrameTest, StoredPortShowsInTheStatusBar) {
    WriteFileBytes("orvex.ini", "/* written by hand */\n'SERIAL'(port = \"/dev/ttyUSB1\").\n");
    CreateFrame();
    EXPECT_EQ(StatusText(), "/dev/ttyUSB1 8N1 38400 disconnect");
    EXPECT_EQ(Settings().port, "/dev/ttyUSB1");
}

TEST_F(MainFrameTest, SettingsFileThatIsAPipeDoesNotStopTheStart) {
    ASSERT_EQ(mkfifo("orvex.ini", 0644), 0);
    CreateFrame();  // would wait for a writer for ever
    EXPECT_EQ(StatusText(), "com1 8N1 38400 disconnect");
}

TEST_F(MainFrameTest, UnwritableSettingsFileDoesNotKeepTheWindowOpen) {
    std::filesystem::create_directory("orvex.ini");  // cannot be replaced by a file
    CreateFrame();
    bool destroyed = false;
    frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == frame)
            destroyed = true;
        e.Skip();
    });
    frame->Close(false);
    PumpEvents();
    EXPECT_TRUE(destroyed);
    if (destroyed)
        frame = nullptr;
}

TEST_F(MainFrameTest, ScreenshotsInBothLooks) {
    // The look comes from what start-up hands the window ("-c" gives 0).
    values.gradientLook = 0;
    CreateFrame();
    EXPECT_EQ(ToolBarOf(frame)->gradient, 0);
    EXPECT_FALSE(SaveScreenshot(frame, "main-window-classic").empty());
    frame->Destroy();
    PumpEvents();
    values.gradientLook = 1;
    CreateFrame();
    EXPECT_EQ(ToolBarOf(frame)->gradient, 1);
    EditorOf(frame)->SetText(
        "# measure the mains\r\n$u = urms(1)\r\nif $u > 250\r\n  beep(2)\r\nfi\r\n");
    frame->AppendState("script transfer successfull\n");
    frame->AppendState("!\"No connection!\"\n");
    EXPECT_FALSE(SaveScreenshot(frame, "main-window").empty());
}

namespace {
std::string StatusField(MainFrame* frame, int field) {
    return std::string(frame->GetStatusBar()->GetStatusText(field).utf8_str());
}

void ClickInto(wxUIActionSimulator& user, wxWindow* window) {
    const wxRect rect = window->GetScreenRect();
    user.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    PumpEvents();
    user.MouseClick();
    PumpEvents();
}
}  // namespace

// The third field follows the caret as the user types and moves it; the connection
// line keeps field 0 (the fourth counts the script check's findings).
TEST_F(MainFrameTest, StatusBarShowsTheCaretsLineAndColumn) {
    CreateFrame();
    ASSERT_EQ(frame->GetStatusBar()->GetFieldsCount(), 4);
    EXPECT_EQ(StatusField(frame, 2), "Ln 1, Col 1");
    wxUIActionSimulator user;
    ClickInto(user, EditorOf(frame));
    user.Text("wait 1");
    user.Char(WXK_RETURN);
    user.Text("beep");
    PumpEvents();
    EXPECT_EQ(StatusField(frame, 2), "Ln 2, Col 5");
    for (int key : {int(WXK_UP), int(WXK_HOME), int(WXK_RIGHT), int(WXK_RIGHT)})
        user.Char(key);
    PumpEvents();
    EXPECT_EQ(StatusField(frame, 2), "Ln 1, Col 3");
    user.Char(WXK_END, wxMOD_CONTROL);
    PumpEvents();
    EXPECT_EQ(StatusField(frame, 2), "Ln 2, Col 5");
    EXPECT_EQ(StatusText(), "com1 8N1 38400 disconnect");
    // With the check's count beside it, the connection line still stands whole in the
    // narrow window of a first start.
    ASSERT_TRUE(PumpUntil([&] { return !StatusField(frame, 3).empty(); }));
    wxStatusBar* bar = frame->GetStatusBar();
    wxRect connection;
    ASSERT_TRUE(bar->GetFieldRect(0, connection));
    EXPECT_GE(connection.width, bar->GetTextExtent(bar->GetStatusText(0)).x);
    SaveScreenshot(frame, "status-caret");
}

// The sash between editor and output pane, dragged with the mouse, gives the pane more
// lines; a new window (the next run) opens with the pane as high as the user left it.
TEST_F(MainFrameTest, DraggedOutputPaneKeepsItsHeight) {
    CreateFrame();
    const int paneBefore = PaneOf(frame)->GetSize().y;
    const int editorBefore = EditorOf(frame)->GetSize().y;
    const wxRect editor = EditorOf(frame)->GetScreenRect();
    const wxRect pane = PaneOf(frame)->GetScreenRect();
    // The sash lies in the gap between the editor's area and the pane's title.
    const wxPoint sash((editor.GetLeft() + editor.GetRight()) / 2, editor.GetBottom() + 5);
    wxUIActionSimulator user;
    user.MouseMove(sash);
    PumpEvents();
    user.MouseDown();
    PumpEvents();
    for (int step = 1; step <= 10; ++step) {
        user.MouseMove(sash - wxPoint(0, 15 * step));
        PumpEvents();
    }
    user.MouseUp();
    PumpEvents();
    const int paneAfter = PaneOf(frame)->GetSize().y;
    EXPECT_GT(paneAfter, paneBefore + 100) << "the pane grows by the drag";
    EXPECT_LT(EditorOf(frame)->GetSize().y, editorBefore - 100);
    EXPECT_GE(PaneOf(frame)->GetScreenRect().GetBottom(), pane.GetBottom() - 1)
        << "the pane keeps its place at the bottom";
    for (int i = 0; i < 40; ++i)
        frame->AppendState(wxString::Format("line %d\n", i));
    SaveScreenshot(frame, "tall-output-pane");

    frame->Destroy();  // takes its configuration with it, as at the end of a run
    PumpEvents();
    UseConfigFile(dir->File("orvex-test.conf"));
    CreateFrame();
    EXPECT_NEAR(PaneOf(frame)->GetSize().y, paneAfter, 2);
}

// The editor settings and the firmware check chosen in Program Setup, and the window's
// size and place, are there again in the next run; orvex.ini still holds only the port.
TEST_F(MainFrameTest, SettingsAndWindowPlaceLastBetweenRuns) {
    CreateFrame();
    wxTEST_DIALOG(
        SendCommand(ID_PROGRAM_SETUP), ExpectDialog<HeadlineDialog>([](HeadlineDialog* dialog) {
            static_cast<wxSpinCtrl*>(dialog->FindWindow(ID_TAB_WIDTH))->SetValue(6);
            static_cast<wxCheckBox*>(dialog->FindWindow(ID_SHOW_LINE_NUMBERS))->SetValue(false);
            static_cast<wxRadioBox*>(dialog->FindWindow(ID_EOL_MODE))->SetSelection(1);
            static_cast<wxCheckBox*>(dialog->FindWindow(ID_VERIFY_VERSION))->SetValue(false);
            return wxID_OK;
        }),
        // The port the search offers may or may not open here.
        wxExpectModal<wxMessageDialog>(wxID_OK).Optional());
    frame->SetSize(60, 50, 640, 700);
    PumpEvents();
    const wxSize size = frame->GetSize();
    frame->Close(true);
    PumpEvents();
    frame = nullptr;

    Settings() = ProgramSettings();  // a new run starts from the defaults
    UseConfigFile(dir->File("orvex-test.conf"));
    CreateFrame();
    EXPECT_EQ(Settings().tabWidth, 6);
    EXPECT_FALSE(Settings().showLineNumbers);
    EXPECT_EQ(Settings().eolMode, 2);
    EXPECT_FALSE(Settings().verifyVersion);
    EXPECT_EQ(EditorOf(frame)->GetTabWidth(), 6) << "applied to the editor at start";
    EXPECT_EQ(EditorOf(frame)->GetMarginWidth(1), 0);
    EXPECT_EQ(frame->GetSize(), size);
    EXPECT_FALSE(std::filesystem::exists("orvex.ini")) << "a forced close writes no orvex.ini";
    EXPECT_FALSE(std::filesystem::exists(userSettingsFile));
}

// The window starts inside the screen's work area, at one pixel a point and at two, and
// can be made much smaller than its start size: on a HiDPI screen a start size in pixels
// would be taller than the screen, its status bar out of reach.
TEST_F(MainFrameTest, StartsInsideTheWorkAreaAndCanBeMadeSmaller) {
    CreateFrame();
    const int display = wxDisplay::GetFromWindow(frame);
    const wxRect work = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
    EXPECT_EQ(frame->GetSize(), wxSize(std::min(500, work.width), std::min(600, work.height)));
    EXPECT_TRUE(work.Contains(frame->GetStatusBar()->GetScreenRect())) << "status bar on screen";
    const wxSize least = frame->GetMinSize();
    EXPECT_LE(least.x, std::min(400, work.width));
    EXPECT_LE(least.y, std::min(300, work.height));
    EXPECT_GT(least.x, 0);
    EditorOf(frame)->SetText("# measure the mains\r\n$u = urms(1)\r\n");
    if (frame->GetContentScaleFactor() > 1) {
        EXPECT_FALSE(SaveScreenshot(frame, "main-window-gdk-scale-2").empty());
    }

    frame->SetSize(least.x + 20, least.y + 20);
    PumpEvents();
    EXPECT_EQ(frame->GetSize(), wxSize(least.x + 20, least.y + 20));
    frame->SetSize(100, 80);  // below the least size: the toolkit keeps it
    PumpEvents();
    EXPECT_EQ(frame->GetSize(), least);
}
