// The script check in the window, driven with real keys: marks as you type, the count in
// the status bar, F8 / Shift+F8, the message under the caret, the switch in Program Setup,
// and the findings listed before a send.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/serial_port.h"
#include "settings/program_settings.h"
#include "support/check_cases.h"
#include "support/command_db_maker.h"
#include "support/expect_dialog.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "support/pty_peer.h"
#include "widgets/editor_page.h"
#include "widgets/headline_dialog.h"
#include "window/command_ids.h"
#include "window/main_frame.h"

namespace {

constexpr int kErrorMark = 8;
constexpr int kWarningMark = 9;

class ScriptCheckTest : public MainFrameTest {
  protected:
    void Open() {
        CreateFrame();
        editor = EditorOf(frame);
    }
    // Empties the count field, so the next count shown is the next check's.
    void ForgetCounts() { frame->SetStatusText("", 3); }
    bool CheckedAgain() {
        return PumpUntil([&] { return !Counts().empty(); });
    }

    // Without a window manager the keyboard goes to the window under the pointer.
    void PointAtEditor() {
        frame->Raise();
        editor->SetFocus();
        keys.MouseMove(editor->GetScreenRect().GetPosition() + wxPoint(40, 20));
        PumpEvents();
    }
    void Type(const std::string& text) {
        for (char c : text) {
            if (c == '\n')
                keys.Char(WXK_RETURN);
            else
                keys.Text(std::string(1, c).c_str());
            PumpEvents();
        }
    }
    void Press(int key, int modifiers = wxMOD_NONE) {
        keys.Char(key, modifiers);
        PumpEvents();
    }

    std::string Field(int field) const {
        return std::string(frame->GetStatusBar()->GetStatusText(field).utf8_str());
    }
    std::string Counts() const { return Field(3); }
    std::string Message() const { return Field(1); }

    // The [begin, end) runs of each mark, as the editor holds them.
    std::vector<std::pair<int, int>> Marks(int indicator) const {
        std::vector<std::pair<int, int>> runs;
        for (int at = 0; at < editor->GetLength();) {
            const int end = editor->IndicatorEnd(indicator, at);
            if (editor->IndicatorValueAt(indicator, at))
                runs.emplace_back(at, end);
            if (end <= at)
                break;
            at = end;
        }
        return runs;
    }
    std::string Selected() const { return std::string(editor->GetSelectedText().utf8_str()); }

    wxUIActionSimulator keys;
    wxStyledTextCtrl* editor = nullptr;
};

using Runs = std::vector<std::pair<int, int>>;

}  // namespace

// A wrong name, a missing fi and a quote in a comment: three marks before anything is sent.
TEST_F(ScriptCheckTest, TypedFaultsAreMarkedCountedAndWalkedWithF8) {
    Open();
    PointAtEditor();
    Type("# use the 7\" display\n$u = urms(1)\nif $u > 5\n  boep(200)\n$c = cyclecount()\n");
    ASSERT_TRUE(PumpUntil([&] { return Counts() == "3 errors, 1 warning"; })) << Counts();
    // Line ends are CR LF in the editor.
    EXPECT_EQ(Marks(kErrorMark), (Runs{{11, 12}, {36, 38}, {49, 53}}));
    EXPECT_EQ(Marks(kWarningMark), (Runs{{65, 75}}));
    SaveScreenshot(frame, "script-check");

    editor->GotoPos(0);
    PumpEvents();
    Press(WXK_F8);
    EXPECT_EQ(Selected(), "\"");
    EXPECT_EQ(Message(), "Line 1, column 12: error: double quote in the script");
    Press(WXK_F8);
    EXPECT_EQ(Selected(), "if");
    Press(WXK_F8);
    Press(WXK_F8);
    EXPECT_EQ(Selected(), "cyclecount");
    EXPECT_EQ(Message(), "Line 5, column 6: warning: cyclecount takes no parentheses");
    Press(WXK_F8);
    EXPECT_EQ(Selected(), "\"") << "round to the first again";
    Press(WXK_F8, wxMOD_SHIFT);
    EXPECT_EQ(Selected(), "cyclecount");
    Press(WXK_F8, wxMOD_SHIFT);
    EXPECT_EQ(Selected(), "boep");
    EXPECT_EQ(Message(), "Line 4, column 3: error: unknown command boep");

    // Mending the name takes its mark and the count down once typing pauses.
    Press(WXK_DELETE);
    Type("beep");
    ASSERT_TRUE(PumpUntil([&] { return Counts() == "2 errors, 1 warning"; })) << Counts();
    EXPECT_EQ(Marks(kErrorMark), (Runs{{11, 12}, {36, 38}}));
    Press(WXK_END, wxMOD_CONTROL);
    EXPECT_EQ(Message(), "") << "the caret on no finding clears its message";
}

// The simulated instrument refuses each script of the shared table where the editor marks
// an error, with the words the editor shows for it. The window reads a reference that knows
// the table's names, as the instrument does.
TEST_F(ScriptCheckTest, MarksAnErrorWhereTheInstrumentRefuses) {
    values.databasePath = wxString::FromUTF8(dir->File("tvk.db"));
    WriteCommandDatabase(dir->File("tvk.db"), {{"urms", "", "urms(<CC>)"},
                                               {"beep", "", "beep(ms)"},
                                               {"sin", "", "sin(deg)"},
                                               {"max", "", "max(a, b)"},
                                               {"cyclecount", "", "cyclecount"}});
    Open();
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(c.name);
        ForgetCounts();
        editor->SetText(c.script);
        ASSERT_TRUE(CheckedAgain());
        const Runs marks = Marks(kErrorMark);
        if (c.refusedAt < 0) {
            EXPECT_TRUE(marks.empty());
            continue;
        }
        bool marked = false;
        for (const auto& [begin, end] : marks)
            marked = marked || begin == c.refusedAt;
        EXPECT_TRUE(marked) << "no error mark at " << c.refusedAt;
        editor->GotoPos(static_cast<int>(c.refusedAt));
        PumpEvents();
        EXPECT_NE(Message().find(std::string("error: ") + c.message), std::string::npos)
            << Message();
    }
}

// Switched off in Program Setup the marks and the count go at once, and the choice is kept
// with the other settings for the next run.
TEST_F(ScriptCheckTest, ProgramSetupSwitchesTheCheckOffAndKeepsTheChoice) {
    Open();
    editor->SetText("boep\n");
    ASSERT_TRUE(PumpUntil([&] { return Counts() == "1 error, 0 warnings"; })) << Counts();
    wxTEST_DIALOG(SendCommand(ID_PROGRAM_SETUP),
                  ExpectDialog<HeadlineDialog>([](HeadlineDialog* dialog) {
                      auto* box = static_cast<wxCheckBox*>(dialog->FindWindow(ID_CHECK_SCRIPT));
                      EXPECT_TRUE(box->GetValue());
                      box->SetValue(false);
                      return wxID_OK;
                  }),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Optional());
    EXPECT_EQ(Counts(), "");
    EXPECT_TRUE(Marks(kErrorMark).empty());
    PointAtEditor();
    Type("x");
    PumpUntil([] { return false; }, 600);  // longer than the pause after typing
    EXPECT_TRUE(Marks(kErrorMark).empty());
    EXPECT_EQ(Counts(), "");

    frame->Close(true);
    PumpEvents();
    frame = nullptr;
    Settings() = ProgramSettings();
    UseConfigFile(dir->File("orvex-test.conf"));
    CreateFrame();
    EXPECT_FALSE(Settings().checkScript);
    EXPECT_EQ(Field(3), "");
}

// A script with findings still goes out (the instrument decides on its own language), and
// the pane lists the findings above the instrument's answer, errors in red.
TEST_F(ScriptCheckTest, SendListsTheFindingsFirst) {
    Open();
    std::filesystem::create_directory(dir->File("ports"));
    ScopedPortDir ports(dir->File("ports"));
    PtyPeer instrument(ports.Port("com1"));
    instrument.Answer("*idn?\n", "X,VARO19,123,3.088\n");
    SendCommand(ID_OPEN_COM);
    ASSERT_TRUE(PortOf(frame)->IsOpen());
    editor->SetText("boep(1)\r\n$c = cyclecount()\r\n");
    instrument.Answer("\"\n*tst? 5;*tst? 4;gtl\n", "0;\"unknown command boep\"\n");
    SendCommand(ID_CLEAR_STATE);

    PointAtEditor();
    Press('g', wxMOD_CONTROL);
    const auto pane = [&] { return std::string(PaneOf(frame)->GetText().utf8_str()); };
    ASSERT_TRUE(PumpUntil([&] { return pane().find("\"unknown") != std::string::npos; })) << pane();
    EXPECT_EQ(pane(),
              "!Line 1, column 1: error: unknown command boep\n"
              "Line 2, column 6: warning: cyclecount takes no parentheses\n"
              "!\"unknown command boep\"\n");
    EXPECT_NE(instrument.Received().find("calc:form \"boep(1)\n"), std::string::npos);
    PaneOf(frame)->Colourise(0, -1);
    EXPECT_EQ(PaneOf(frame)->GetStyleAt(0), 10);  // red

    // Thousands of findings would bury the answer: the first ones stand for them.
    std::string many;
    for (int i = 0; i < 60; ++i)
        many += "boep\r\n";
    editor->SetText(many);
    instrument.Answer("\"\n*tst? 5;*tst? 4;gtl\n", "0;\"unknown command boep\"\n");
    SendCommand(ID_CLEAR_STATE);
    Press('g', wxMOD_CONTROL);
    ASSERT_TRUE(PumpUntil([&] { return pane().find("\"unknown") != std::string::npos; })) << pane();
    const std::string listed = pane();
    EXPECT_NE(listed.find("!Line 50, column 1: error: unknown command boep\n"
                          "... and 10 more findings (F8 walks through them)\n"
                          "!\"unknown command boep\"\n"),
              std::string::npos)
        << listed;
    EXPECT_EQ(listed.find("Line 51,"), std::string::npos);
}
