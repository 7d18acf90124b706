// Find and replace, go to line, command completion and recent scripts, driven the way
// a user drives them: with key strokes on the real main window.
#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/fdrepdlg.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "reference/command_database.h"
#include "settings/program_settings.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "support/unsaved_question.h"
#include "widgets/go_to_line_dialog.h"
#include "window/command_ids.h"
#include "window/main_frame.h"

namespace {

// Answers the go-to-line dialog with a number typed into its field.
class AnswerLine : public wxExpectModalBase<GoToLineDialog, AnswerLine> {
  public:
    explicit AnswerLine(int line) : line(line) {}

  protected:
    // Fills the field through SetLine rather than by keys, so the value goes through the dialog's
    // own clamping before the frame reads it on OK.
    int OnInvoked(GoToLineDialog* dialog) const override {
        dialog->SetLine(line);
        return wxID_OK;
    }

  private:
    int line;
};

}  // namespace

// Each test gets a fresh main frame, with its editor pointer cached once so the helpers and checks
// can reach it directly.
class EditorComfortsTest : public MainFrameTest {
  protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        CreateFrame();
        // Cached per frame: anything that recreates the frame, as RecentScriptsTest::Restart does,
        // has to fetch this again.
        editor = EditorOf(frame);
    }

    // Without a window manager the keyboard goes to the window under the pointer.
    void PointAt(wxWindow* window) {
        // Raise, focus and pointer together, so the window gets the keys both under a window
        // manager and without one; the offset of 40 by 20 puts the pointer inside the window, not
        // on its border.
        frame->Raise();
        window->SetFocus();
        keys.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(40, 20));
        PumpEvents();
    }
    // Pumping after each simulated key lets the frame handle it before the test checks the editor
    // or the status bar.
    void Press(int key, int modifiers = wxMOD_NONE) {
        keys.Char(key, modifiers);
        PumpEvents();
    }
    // The dialog is a window of its own and takes a little longer to answer.
    void ClickOn(wxWindow* window) {
        ASSERT_NE(window, nullptr);
        keys.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(8, 8));
        PumpEvents();
        keys.MouseClick();
        PumpEvents();
        PumpEvents();
    }
    void TypeText(const std::string& text) {
        for (char c : text) {  // at a person's pace, a repaint after each
            // wxUIActionSimulator::Text takes a C string, so each character is sent as a string of
            // its own.
            keys.Text(std::string(1, c).c_str());
            PumpEvents();
        }
    }

    wxFindReplaceDialog* FindDialog() {
        // Scans the top-level windows and returns the first find or replace dialog that is shown,
        // so a hidden leftover is passed over; nullptr when none is open.
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* dialog = dynamic_cast<wxFindReplaceDialog*>(window);
                dialog && dialog->IsShown())
                return dialog;
        }
        return nullptr;
    }
    // What the find dialog sends when one of its buttons is pressed.
    void SendFromDialog(wxEventType type, const wxString& find, const wxString& replace,
                        int flags) {
        wxFindReplaceDialog* dialog = FindDialog();
        ASSERT_NE(dialog, nullptr);
        // Built with the dialog's id and event object, so the frame's handler takes it as coming
        // from that dialog; the flags carry direction, whole word and match case.
        wxFindDialogEvent event(type, dialog->GetId());
        event.SetEventObject(dialog);
        event.SetFindString(find);
        event.SetReplaceString(replace);
        event.SetFlags(flags);
        // ProcessEvent runs the handler at once; the pump afterwards lets any follow-up events,
        // such as status bar updates, take effect.
        frame->GetEventHandler()->ProcessEvent(event);
        PumpEvents();
    }

    std::string SearchStatus() {
        wxStatusBar* bar = frame->GetStatusBar();
        // Field 1 holds the search status while field 0 keeps the connection line; a bar with a
        // single field gives an empty string.
        return bar->GetFieldsCount() > 1 ? std::string(bar->GetStatusText(1).utf8_str()) : "";
    }
    std::pair<int, int> Selection() {
        // Start and end are equal when nothing is selected.
        return {editor->GetSelectionStart(), editor->GetSelectionEnd()};
    }

    wxStyledTextCtrl* editor = nullptr;
    wxUIActionSimulator keys;
};

TEST_F(EditorComfortsTest, CtrlFFindsAndF3WalksTheMatchesRoundTheEnd) {
    // Matches of "urms", case ignored, start at 0, 14 ("URMS"), 22 and 28 (inside "urmsmax").
    const std::string text = "urms(1)\r\n$u = URMS\r\n# urms\r\nurmsmax";
    editor->SetText(text);
    // The caret at 2 sits inside the first match, so a search from the caret on skips it and lands
    // on 14.
    editor->GotoPos(2);
    PointAt(editor);
    Press('F', wxMOD_CONTROL);
    wxFindReplaceDialog* dialog = FindDialog();
    ASSERT_NE(dialog, nullptr) << "Ctrl-F opens the find dialog";

    // Type into the dialog's field.
    wxTextCtrl* field = nullptr;
    for (wxWindow* child : dialog->GetChildren()) {
        if (!field)
            field = dynamic_cast<wxTextCtrl*>(child);
    }
    ASSERT_NE(field, nullptr);
    dialog->Raise();
    field->SetFocus();
    keys.MouseMove(field->GetScreenRect().GetPosition() + wxPoint(10, 5));
    PumpEvents();
    TypeText("urms");
    // Enter presses the dialog's default button, Find; the dialog, a window of its
    // own, takes a little longer to answer.
    Press(WXK_RETURN);
    // Up to 40 pumps while the selection still starts at 2, the caret's old place; the loop ends
    // as soon as Find has moved it.
    for (int i = 0; i < 40 && editor->GetSelectionStart() == 2; ++i)
        PumpEvents();
    // With the text above this is 14, so the expected selection is 14 to 18.
    const int second = static_cast<int>(text.find("URMS"));
    EXPECT_EQ(Selection(), std::make_pair(second, second + 4)) << "from the caret on, case ignored";
    SaveScreenshot(frame, "find-dialog");

    // Back in the editor, F3 and Shift-F3 walk on, round the end and back. (The script
    // check, which names the finding under the caret in the same field, is off here.)
    Settings().checkScript = false;
    frame->ApplyEditorSettings();
    // Searching from 18 gives 22 for the third match; the fourth is 28, the start of "urmsmax".
    const int third = static_cast<int>(text.find("urms", second + 4));
    const int fourth = static_cast<int>(text.find("urmsmax"));
    PointAt(editor);
    Press(WXK_F3);
    EXPECT_EQ(Selection(), std::make_pair(third, third + 4));
    Press(WXK_F3);
    EXPECT_EQ(Selection(), std::make_pair(fourth, fourth + 4));
    EXPECT_EQ(SearchStatus(), "");
    Press(WXK_F3);
    // From the match at 28 no later one exists, so F3 wraps to 0 and the status bar says so.
    EXPECT_EQ(Selection(), std::make_pair(0, 4));
    EXPECT_EQ(SearchStatus(), "Reached the end of the script, continued from the top");
    Press(WXK_F3, wxMOD_SHIFT);
    // Shift-F3 from 0 wraps the other way, back to 28.
    EXPECT_EQ(Selection(), std::make_pair(fourth, fourth + 4));
    EXPECT_EQ(SearchStatus(), "Reached the top of the script, continued from the end");
    Press(WXK_F3, wxMOD_SHIFT);
    EXPECT_EQ(Selection(), std::make_pair(third, third + 4));
    EXPECT_EQ(StatusText().rfind("com1", 0), 0u) << "the connection line stays";

    // Whole word and case from the dialog's check boxes.
    SendFromDialog(wxEVT_FIND_NEXT, "urms", "", wxFR_DOWN | wxFR_WHOLEWORD | wxFR_MATCHCASE);
    EXPECT_EQ(Selection(), std::make_pair(0, 4)) << "URMS and urmsmax are passed over";
    // A search with no match leaves the selection from the previous find at 0 to 4.
    SendFromDialog(wxEVT_FIND_NEXT, "volt", "", wxFR_DOWN);
    EXPECT_EQ(Selection(), std::make_pair(0, 4)) << "nothing found: the selection stays";
    EXPECT_EQ(SearchStatus(), "\"volt\" not found");
}

// Ctrl-F again leaves an open find dialog where the user put it, with what they typed;
// only a new one-line selection, or the other kind of dialog, brings a fresh one.
TEST_F(EditorComfortsTest, CtrlFAgainKeepsTheOpenDialog) {
    editor->SetText("urms(1)\r\nbeep\r\n");
    PointAt(editor);
    Press('F', wxMOD_CONTROL);
    wxFindReplaceDialog* dialog = FindDialog();
    ASSERT_NE(dialog, nullptr);
    // Moving the dialog first lets the next check prove it was kept rather than rebuilt at its
    // default place.
    dialog->Move(dialog->GetPosition() + wxPoint(60, 40));
    const wxPoint moved = dialog->GetPosition();

    PointAt(editor);
    Press('F', wxMOD_CONTROL);
    ASSERT_NE(FindDialog(), nullptr);
    EXPECT_EQ(FindDialog(), dialog) << "the same dialog, not a new one";
    EXPECT_EQ(FindDialog()->GetPosition(), moved);

    // Positions 9 to 13 hold "beep", a selection within one line, so the next Ctrl-F fills the
    // find field with it.
    editor->SetSelection(9, 13);  // "beep"
    PointAt(editor);
    Press('F', wxMOD_CONTROL);
    ASSERT_NE(FindDialog(), nullptr);
    wxTextCtrl* field = nullptr;
    for (wxWindow* child : FindDialog()->GetChildren()) {
        if (!field)
            field = dynamic_cast<wxTextCtrl*>(child);
    }
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetValue(), "beep") << "the selection is what to look for";

    dialog = FindDialog();
    PointAt(editor);
    // The open dialog is a find dialog, so Ctrl-H must bring up a different one of the replace
    // kind.
    Press('H', wxMOD_CONTROL);
    ASSERT_NE(FindDialog(), nullptr);
    EXPECT_NE(FindDialog(), dialog);
    EXPECT_TRUE(FindDialog()->GetWindowStyle() & wxFR_REPLACEDIALOG);
}

TEST_F(EditorComfortsTest, ReplaceAllIsOneUndoStepAndReportsTheCount) {
    // Whole word with case ignored matches "volt" in "$volt", "volt(1)" and "VOLT": three; "volt2"
    // and "voltage" are not whole words.
    const wxString text = "$volt = volt(1)\r\nvolt2 = voltage\r\nVOLT";
    editor->SetText(text);
    // With the undo history empty, CanUndo being false after a single undo shows the whole
    // replacement was one step.
    editor->EmptyUndoBuffer();
    // The caret starts at the end; the check after Replace all expects it there still.
    editor->GotoPos(editor->GetLength());
    PointAt(editor);
    Press('H', wxMOD_CONTROL);
    wxFindReplaceDialog* dialog = FindDialog();
    ASSERT_NE(dialog, nullptr) << "Ctrl-H opens the replace dialog";
    EXPECT_TRUE(dialog->GetWindowStyle() & wxFR_REPLACEDIALOG);

    // Fill in both fields, tick "Whole word" and click "Replace all", as the user does.
    std::vector<wxTextCtrl*> fields;
    wxWindow* wholeWord = nullptr;
    for (wxWindow* child : dialog->GetChildren()) {
        // Text controls come in child order, the find field first and the replace field second;
        // the check box is found by its label.
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            fields.push_back(field);
        else if (child->GetLabel() == "Whole word")
            wholeWord = child;
    }
    ASSERT_EQ(fields.size(), 2u);
    ASSERT_NE(wholeWord, nullptr);
    dialog->Raise();
    for (size_t i = 0; i < 2; ++i) {
        fields[i]->SetFocus();
        keys.MouseMove(fields[i]->GetScreenRect().GetPosition() + wxPoint(10, 5));
        PumpEvents();
        TypeText(i == 0 ? "volt" : "u");
    }
    ClickOn(wholeWord);
    ClickOn(dialog->FindWindow(wxID_REPLACE_ALL));
    // Up to 40 pumps until the output pane shows the report the replacement writes.
    for (int i = 0; i < 40 && PaneOf(frame)->GetText().empty(); ++i)
        PumpEvents();
    EXPECT_EQ(EditorText(), "$u = u(1)\r\nvolt2 = voltage\r\nu");
    EXPECT_NE(PaneOf(frame)->GetText().Find("3 occurrences of \"volt\" replaced"), wxNOT_FOUND)
        << PaneOf(frame)->GetText();
    EXPECT_EQ(editor->GetCurrentPos(), editor->GetLength()) << "the caret keeps its place";

    PointAt(editor);
    Press('Z', wxMOD_CONTROL);
    EXPECT_EQ(EditorText(), text) << "one undo brings every occurrence back";
    EXPECT_FALSE(editor->CanUndo());

    // Replace: the selected match is replaced and the next one selected.
    editor->SetSelection(0, 0);
    SendFromDialog(wxEVT_FIND_REPLACE, "volt", "u", wxFR_DOWN | wxFR_MATCHCASE);
    EXPECT_EQ(Selection(), std::make_pair(1, 5)) << "no match selected: it is only found";
    SendFromDialog(wxEVT_FIND_REPLACE, "volt", "u", wxFR_DOWN | wxFR_MATCHCASE);
    EXPECT_EQ(EditorText().Left(9), "$u = volt");
    EXPECT_EQ(Selection(), std::make_pair(5, 9));

    // A replacement that finds nothing still reports, with a count of 0.
    SendFromDialog(wxEVT_FIND_REPLACE_ALL, "nothing", "u", wxFR_DOWN);
    EXPECT_NE(PaneOf(frame)->GetText().Find("0 occurrences of \"nothing\" replaced"), wxNOT_FOUND);
}

TEST_F(EditorComfortsTest, GoToLineLandsOnTheLineInView) {
    wxString text;
    for (int i = 1; i <= 400; ++i)
        text << "$x = " << i << "\r\n";
    editor->SetText(text);
    editor->GotoPos(0);
    PointAt(editor);
    wxTEST_DIALOG(Press('J', wxMOD_CONTROL), AnswerLine(300));
    const int line = 299;
    EXPECT_EQ(editor->GetCurrentPos(), editor->PositionFromLine(line));
    EXPECT_LE(editor->GetFirstVisibleLine(), line);
    EXPECT_GT(editor->GetFirstVisibleLine() + editor->LinesOnScreen(), line);

    // The dialog keeps the number within the script.
    GoToLineDialog dialog(frame, 1, 401);
    dialog.SetLine(5000);
    EXPECT_EQ(dialog.GetLine(), 401);
    dialog.SetLine(-3);
    EXPECT_EQ(dialog.GetLine(), 1);
}

TEST_F(EditorComfortsTest, CtrlSpaceOffersTheCommandsBeginningWithTheLettersTyped) {
    // What the loaded reference holds, read from it directly.
    std::vector<std::string> expected;
    QueryResult all(DatabaseOf(frame));
    ASSERT_TRUE(all.Query("SELECT script FROM normal;"));
    for (int row = 0; row < all.Rows(); ++row) {
        // A null cell counts as an empty name, which never begins with "ur".
        const std::string name = all.Cell(row, 0) ? all.Cell(row, 0) : "";
        if (name.rfind("ur", 0) == 0)
            expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    // At least two are needed because the test later chooses the second entry.
    ASSERT_GE(expected.size(), 2u);

    PointAt(editor);
    TypeText("$a = ur");
    Press(WXK_SPACE, wxMOD_CONTROL);
    ASSERT_TRUE(editor->AutoCompActive());
    SaveScreenshot(frame, "completion-list");

    // Walk the list as the user sees it.
    std::vector<std::string> offered{std::string(editor->AutoCompGetCurrentText().utf8_str())};
    // Down on the last entry leaves the current text unchanged, which ends the walk; the bound of
    // two past the expected count stops it even if the list offers more.
    for (size_t i = 1; i < expected.size() + 2; ++i) {
        Press(WXK_DOWN);
        const std::string current(editor->AutoCompGetCurrentText().utf8_str());
        if (current == offered.back())
            break;
        offered.push_back(current);
    }
    EXPECT_EQ(offered, expected);

    // Going back to the second and choosing it completes the name and shows its tip.
    while (editor->AutoCompGetCurrent() > 1)
        Press(WXK_UP);
    Press(WXK_RETURN);
    EXPECT_FALSE(editor->AutoCompActive());
    EXPECT_EQ(EditorText(), "$a = " + expected[1]);
    EXPECT_TRUE(editor->CallTipActive());
    // The tip is placed at the last character of the inserted name, one before the end of the
    // text.
    EXPECT_EQ(LastTipPositionOf(frame), editor->GetLength() - 1);
    EXPECT_FALSE(LastTipTextOf(frame).empty());
}

TEST_F(EditorComfortsTest, CompletionWithoutLettersOffersEveryCommand) {
    editor->SetText("x = ");
    editor->GotoPos(editor->GetLength());
    SendCommand(ID_COMPLETE_COMMAND);
    ASSERT_TRUE(editor->AutoCompActive());
    const wxString first = editor->AutoCompGetCurrentText();
    editor->AutoCompCancel();

    QueryResult all(DatabaseOf(frame));
    // The first entry of an unfiltered list must be the smallest name in the reference's table.
    ASSERT_TRUE(all.Query("SELECT min(script) FROM normal;"));
    EXPECT_EQ(first, all.Cell(0, 0));

    // Letters no command begins with: no list, and the status bar says why.
    editor->AddText("zzq");
    SendCommand(ID_COMPLETE_COMMAND);
    EXPECT_FALSE(editor->AutoCompActive());
    EXPECT_EQ(SearchStatus(), "No known command begins with \"zzq\"");
}

// Adds helpers for the recent scripts in the File menu and for restarting the program within one
// test.
class RecentScriptsTest : public EditorComfortsTest {
  protected:
    // The File menu's items from the last separator before the recent scripts on.
    std::vector<std::string> FileMenuTail() {
        wxMenu* file = frame->GetMenuBar()->GetMenu(0);
        std::vector<std::string> labels;
        // Starts at position 10, where the list, or Exit when the list is empty, begins;
        // separators are entered as "-".
        for (size_t i = 10; i < file->GetMenuItemCount(); ++i) {
            wxMenuItem* item = file->FindItemByPosition(i);
            labels.push_back(item->IsSeparator() ? "-"
                                                 : std::string(item->GetItemLabel().utf8_str()));
        }
        return labels;
    }
    std::string Script(const std::string& name, const std::string& text) {
        WriteFileBytes(dir->File(name), text);
        return dir->File(name);
    }
    // Destroy defers the deletion, so the pump lets it finish before the new frame is built with
    // the configuration file in the test directory; the editor pointer is refreshed for it.
    void Restart() {
        frame->Destroy();
        PumpEvents();
        UseConfigFile(dir->File("orvex-test.conf"));
        CreateFrame();
        editor = EditorOf(frame);
    }
};

TEST_F(RecentScriptsTest, TheLastFourOpenedOrSavedStandBeforeExitAcrossARestart) {
    EXPECT_EQ(FileMenuTail(), (std::vector<std::string>{"E&xit\tAlt-F4"})) << "none yet";
    const std::string a = Script("a.scp", "urms(1)\n"), b = Script("b.scp", "beep\n"),
                      c = Script("c&d.scp", "wait 1\n");
    // After a, b, a, c, then saving e and opening f, the newest first are f, e, c, a, b; only four
    // are kept, so b falls off, and a's second opening put it ahead of b.
    for (const std::string& path : {a, b, a, c}) {
        promptAnswers.push_back(wxString::FromUTF8(path));
        SendCommand(ID_OPEN_FILE);
    }
    editor->SetText("new script");
    promptAnswers.push_back(wxString::FromUTF8(dir->File("e.scp")));
    SendCommand(ID_SAVE_AS_FILE);
    promptAnswers.push_back(wxString::FromUTF8(Script("f.scp", "x\n")));
    SendCommand(ID_OPEN_FILE);
    // The "&" in "c&d.scp" is doubled so the menu shows it instead of taking it as a mnemonic; the
    // "&1" to "&4" prefixes give each entry its key.
    const std::vector<std::string> expected{"&1 " + dir->File("f.scp"),
                                            "&2 " + dir->File("e.scp"),
                                            "&3 " + dir->File("c&&d.scp"),
                                            "&4 " + a,
                                            "-",
                                            "E&xit\tAlt-F4"};
    EXPECT_EQ(FileMenuTail(), expected) << "b dropped off the end; a moved up when opened again";

    Restart();
    EXPECT_EQ(FileMenuTail(), expected);

    // Choosing one with the keyboard opens it, asking first about unsaved changes.
    PointAt(editor);
    TypeText("x");
    // Alt-F opens the File menu and 3 picks the third entry, c&d.scp; the typed "x" makes the
    // unsaved question appear first.
    wxTEST_DIALOG(
        {
            Press('F', wxMOD_ALT);
            Press('3');
        },
        AnswerUnsaved(kDiscardChanges).Describe("unsaved changes"));
    EXPECT_EQ(EditorText(), "wait 1\n");
    EXPECT_EQ(FileNameOf(frame), wxString::FromUTF8(dir->File("c&d.scp")));
    // Opening from the list moves the script to the top.
    EXPECT_EQ(FileMenuTail()[0], "&1 " + dir->File("c&&d.scp"));
}

TEST_F(RecentScriptsTest, AScriptThatIsGoneIsReportedAndTakenOff) {
    const std::string a = Script("a.scp", "urms(1)\n"), b = Script("b.scp", "beep\n");
    for (const std::string& path : {a, b}) {
        promptAnswers.push_back(wxString::FromUTF8(path));
        SendCommand(ID_OPEN_FILE);
    }
    // b was opened last and stands first, so the entry one after the first is a, whose file is now
    // gone.
    std::remove(a.c_str());
    wxTEST_DIALOG(SendCommand(ID_RECENT_SCRIPT_FIRST + 1),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("script gone"));
    EXPECT_EQ(EditorText(), "beep\n") << "the document stays";
    EXPECT_EQ(FileMenuTail(), (std::vector<std::string>{"&1 " + b, "-", "E&xit\tAlt-F4"}));
    Restart();
    EXPECT_EQ(FileMenuTail(), (std::vector<std::string>{"&1 " + b, "-", "E&xit\tAlt-F4"}))
        << "the configuration no longer holds it";
}

// A file name is outside input: whatever it holds, it is shown and never read as the
// item's key, or a script named "x.scp<Tab>Ctrl-S" would take the key of Save.
TEST_F(RecentScriptsTest, AFileNameNeverGivesItsItemAKey) {
    const std::string odd = Script("x.scp\tCtrl-S", "beep\n");
    promptAnswers.push_back(wxString::FromUTF8(odd));
    SendCommand(ID_OPEN_FILE);
    ASSERT_EQ(EditorText(), "beep\n");
    wxMenuItem* item = frame->GetMenuBar()->FindItem(ID_RECENT_SCRIPT_FIRST);
    ASSERT_NE(item, nullptr);
    // GetAccel hands back a new entry or null, so the unique_ptr takes ownership of it.
    std::unique_ptr<wxAcceleratorEntry> key(item->GetAccel());
    EXPECT_EQ(key, nullptr) << key->ToString();
    // The tab in the name is shown as a space in the label.
    EXPECT_EQ(item->GetItemLabel(), "&1 " + wxString::FromUTF8(dir->File("x.scp Ctrl-S")));
}

TEST_F(MainFrameTest, GermanCatalogTranslatesTheNewEditItems) {
    wxLocale german;
    {
        // Silences the log messages Init may give when the system lacks the German locale.
        wxLogNull quiet;
        german.Init(wxLANGUAGE_GERMAN);
    }
    // The catalog is looked up under the program directory, where the build places it.
    wxLocale::AddCatalogLookupPathPrefix(ORVEX_PROGRAM_DIR "/");
    ASSERT_TRUE(german.AddCatalog("orvex"));
    CreateFrame();
    const struct {
        int id;
        const char* english;
    } items[] = {
        {ID_FIND, "&Find...\tCtrl-F"},
        {ID_FIND_NEXT, "Find &Next\tF3"},
        {ID_FIND_PREVIOUS, "Find &Previous\tShift-F3"},
        {ID_REPLACE, "R&eplace...\tCtrl-H"},
        {ID_GO_TO_LINE, "&Go to Line...\tCtrl-J"},
        {ID_COMPLETE_COMMAND, "Complete &Command\tCtrl-Space"},
        {ID_NEXT_FINDING, "Next &Finding\tF8"},
        {ID_PREVIOUS_FINDING, "Previous F&inding\tShift-F8"},
    };
    // Each label must have a German text, but the part after the tab, the accelerator key, must
    // stay as in English.
    for (const auto& item : items) {
        const wxString english = item.english;
        const wxString label = frame->GetMenuBar()->FindItem(item.id)->GetItemLabel();
        EXPECT_NE(label, english) << "no German text for " << english;
        EXPECT_EQ(label.AfterFirst('\t'), english.AfterFirst('\t')) << "the key stays";
    }
    frame->Destroy();  // before the catalog goes
    PumpEvents();
    // Cleared so nothing afterwards uses the destroyed frame.
    frame = nullptr;
}
