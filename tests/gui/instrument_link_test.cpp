// The main window with an instrument at the end of a pseudo-terminal linked as com1: the
// connection, the two script transfers, and how a wait for the instrument meets the rest
// of the window.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/eventfilter.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "link/serial_port.h"
#include "settings/program_settings.h"
#include "support/close_request.h"
#include "support/expect_dialog.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "support/modal_script.h"
#include "support/pty_peer.h"
#include "support/unsaved_question.h"
#include "widgets/editor_page.h"
#include "widgets/headline_dialog.h"
#include "widgets/mtb.h"
#include "widgets/mtb_button.h"
#include "widgets/mtb_toggle.h"
#include "widgets/out_bar.h"

namespace {

const char kSendEnd[] = "\"\n*tst? 5;*tst? 4;gtl\n";

class InstrumentLinkTest : public MainFrameTest {
  protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        std::filesystem::create_directory(dir->File("ports"));
        ports = std::make_unique<ScopedPortDir>(dir->File("ports"));
        instrument = std::make_unique<PtyPeer>(ports->Port("com1"));
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        instrument.reset();
        ports.reset();
    }

    void Connect(const std::string& identity = "X,VARO19,123,3.088\n") {
        instrument->Answer("*idn?\n", identity);
        SendCommand(ID_OPEN_COM);
        ASSERT_TRUE(PortOf(frame)->IsOpen());
    }

    // Lets the window run until `done` holds or a few seconds have passed.
    static bool RunUntil(const std::function<bool()>& done, int ms = 4000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            PumpEvents();
        }
        return true;
    }

    std::string Pane() const { return std::string(PaneOf(frame)->GetText().utf8_str()); }
    wxWindow* Tool(int id) const { return ToolBarOf(frame)->FindWindow(id); }
    bool ToolEnabled(int id) const { return static_cast<wxMTBButton*>(Tool(id))->IsToolEnabled(); }
    bool Toggled() const {
        return static_cast<wxMTBToggle*>(Tool(ID_TOGGLE_CONNECTION))->IsToggled();
    }
    std::string Selected() const {
        return std::string(EditorOf(frame)->GetSelectedText().utf8_str());
    }

    // A real click on a tool of the tool bar.
    void ClickTool(int id) {
        wxUIActionSimulator mouse;
        mouse.MouseMove(Tool(id)->GetScreenRect().GetPosition() + wxPoint(18, 16));
        PumpEvents();
        mouse.MouseClick();
        PumpEvents();
    }

    std::unique_ptr<ScopedPortDir> ports;
    std::unique_ptr<PtyPeer> instrument;
};

TEST_F(InstrumentLinkTest, StatusAndToolsFollowTheToggle) {
    CreateFrame();
    frame->Raise();
    PumpEvents();
    EXPECT_EQ(StatusText(), "com1 8N1 38400 disconnect");
    EXPECT_FALSE(Toggled());
    EXPECT_FALSE(ToolEnabled(ID_SEND_SCRIPT));
    EXPECT_FALSE(ToolEnabled(ID_RECEIVE_SCRIPT));

    instrument->Answer("*idn?\n", "X,VARO19,123,3.088\n");
    ClickTool(ID_TOGGLE_CONNECTION);
    ASSERT_TRUE(RunUntil([&] { return !Pane().empty(); }));
    EXPECT_EQ(Pane(), "Connected with VARO19, Serno. 123, Version 3.088\n");
    EXPECT_EQ(instrument->Received(), "*idn?\n");
    EXPECT_EQ(StatusText(), "com1 8N1 38400 connect");
    EXPECT_TRUE(Toggled());
    EXPECT_TRUE(ToolEnabled(ID_SEND_SCRIPT));
    EXPECT_TRUE(ToolEnabled(ID_RECEIVE_SCRIPT));
    EditorOf(frame)->SetText("volt 1\r\namp 2\r\n");
    SaveScreenshot(frame, "main-connected");

    ClickTool(ID_TOGGLE_CONNECTION);
    EXPECT_FALSE(PortOf(frame)->IsOpen());
    EXPECT_EQ(StatusText(), "com1 8N1 38400 disconnect");
    EXPECT_FALSE(Toggled());
    EXPECT_FALSE(ToolEnabled(ID_SEND_SCRIPT));
    EXPECT_FALSE(ToolEnabled(ID_RECEIVE_SCRIPT));
}

// The tools a connection enables are drawn anew by the system's paint the moment they
// change, not when the pointer next passes over them: File > Open COM from the menu's keys,
// the pointer over the editor.
TEST_F(InstrumentLinkTest, OpenComRedrawsTheToolsItEnables) {
    CreateFrame();
    frame->Raise();
    PumpEvents();
    // Paints that show a tool enabled, by tool.
    auto enabledPaints = std::make_shared<std::map<int, int>>();
    for (int id : {ID_SEND_SCRIPT, ID_RECEIVE_SCRIPT}) {
        auto* tool = static_cast<wxMTBButton*>(Tool(id));
        ASSERT_FALSE(tool->IsToolEnabled());
        tool->Bind(wxEVT_PAINT, [enabledPaints, tool, id](wxPaintEvent& event) {
            event.Skip();
            if (tool->IsToolEnabled())
                ++(*enabledPaints)[id];
        });
    }
    instrument->Answer("*idn?\n", "X,VARO19,123,3.088\n");
    wxUIActionSimulator user;
    user.MouseMove(EditorOf(frame)->GetScreenRect().GetPosition() + wxPoint(60, 60));
    PumpEvents();
    user.Char('f', wxMOD_ALT);
    PumpEvents();
    user.Char('o');
    ASSERT_TRUE(RunUntil([&] { return ToolEnabled(ID_SEND_SCRIPT); }));
    PumpEvents();
    EXPECT_TRUE(ToolEnabled(ID_RECEIVE_SCRIPT));
    EXPECT_GT((*enabledPaints)[ID_SEND_SCRIPT], 0);
    EXPECT_GT((*enabledPaints)[ID_RECEIVE_SCRIPT], 0);
}

TEST_F(InstrumentLinkTest, IdentificationDecidesWhetherTheLineStaysOpen) {
    using namespace std::string_literals;
    CreateFrame();
    const struct {
        std::string reply;  // empty: the instrument stays silent
        std::string pane;
        bool open;
    } cases[] = {
        {"X,VARO19,123,3.088\n", "Connected with VARO19, Serno. 123, Version 3.088\n", true},
        {"VARO19,123,3.087\n", "!Invalid firmware, at least version 3.088 or newer is needed!\n",
         true},
        {"X,VARO47,7,2.069\n", "!Invalid firmware, at least version 2.070 or newer is needed!\n",
         true},
        {"X,VARO53,7,1.0\n", "Connected with VARO53, Serno. 7, Version 1\n", true},
        {"X,VARO99,7,9.0\n", "", true},
        // A NUL in a field before the model is a byte like any other.
        {"X\0Y,VARO19,123,3.088\n"s, "Connected with VARO19, Serno. 123, Version 3.088\n", true},
        {"X,VARO19,123,3.088\r\n",
         "!\"No connection!\"\n!The answer was not understood: X,VARO19,123,3.088\\r\n", false},
        {"", "!\"No connection!\"\n!No answer within 500 ms\n", false},  // last: unanswered
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.empty() ? "(silence)" : c.reply);
        SendCommand(ID_CLEAR_STATE);
        if (!c.reply.empty())
            instrument->Answer("*idn?\n", c.reply, 0, 3840);
        SendCommand(ID_OPEN_COM);
        EXPECT_EQ(Pane(), c.pane);
        EXPECT_EQ(PortOf(frame)->IsOpen() != 0, c.open);
        EXPECT_EQ(StatusText(), c.open ? "com1 8N1 38400 connect" : "com1 8N1 38400 disconnect");
        SendCommand(ID_CLOSE_COM);
    }

    // Without the check, the line opens, nothing is asked, and the pane says so.
    Settings().verifyVersion = false;
    SendCommand(ID_CLEAR_STATE);
    const size_t asked = instrument->Received().size();
    SendCommand(ID_OPEN_COM);
    EXPECT_TRUE(PortOf(frame)->IsOpen());
    EXPECT_EQ(Pane(), "Connected to com1 (" +
                          std::filesystem::canonical(ports->Port("com1")).string() +
                          "), identity not checked\n");
    EXPECT_EQ(instrument->Received().size(), asked);
}

// The instrument and every text about its firmware write versions with a point; a German
// desktop must not turn 3.088 into 3,088 in the connect message.
TEST_F(InstrumentLinkTest, ConnectMessageWritesTheVersionWithAPoint) {
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "locale de_DE.UTF-8 is not installed (scripts/setup makes it)";
    CreateFrame();
    Connect("X,VARO47,7,2.075\n");
    EXPECT_EQ(Pane(), "Connected with VARO47, Serno. 7, Version 2.075\n");
    EXPECT_STREQ(std::localeconv()->decimal_point, ",") << "the locale is left as it was";
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST_F(InstrumentLinkTest, AnAbsentPortIsReportedByTheMenuOnly) {
    Settings().port = "com7";
    CreateFrame();
    wxTEST_DIALOG(SendCommand(ID_OPEN_COM),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("cannot open com7"));
    EXPECT_EQ(StatusText(), "com7 8N1 38400 disconnect");
    // The tool bar's switch only shows that nothing changed.
    SendCommand(ID_TOGGLE_CONNECTION);
    EXPECT_EQ(StatusText(), "com7 8N1 38400 disconnect");
    EXPECT_FALSE(Toggled());
}

// The instrument counts the bytes it received, where line ends are single line feeds and
// every character is one byte; the editor holds CR LF and UTF-8.
TEST_F(InstrumentLinkTest, SendErrorSelectsTheCharacterTheInstrumentMeant) {
    CreateFrame();
    Connect();
    EditorOf(frame)->SetText(wxString::FromUTF8("volt 1\r\n\xC3\xA4mp\t2\r\nxyz\r\n"));
    instrument->Answer(kSendEnd, "13;\"unknown command\"\n");
    SendCommand(ID_CLEAR_STATE);

    frame->Raise();
    PumpEvents();
    wxUIActionSimulator keys;
    keys.MouseMove(EditorOf(frame)->GetScreenRect().GetPosition() + wxPoint(60, 30));
    PumpEvents();
    keys.Char('g', wxMOD_CONTROL);
    ASSERT_TRUE(RunUntil([&] { return !Pane().empty(); }));

    EXPECT_EQ(instrument->Received(),
              "*idn?\ncalc:form \"volt 1\n\xE4mp 2\nxyz\n" + std::string(kSendEnd));
    EXPECT_EQ(Pane(), "!\"unknown command\"\n");
    EXPECT_EQ(Selected(), "x");
    PaneOf(frame)->Colourise(0, -1);
    EXPECT_EQ(PaneOf(frame)->GetStyleAt(0), 10);  // red
    EXPECT_EQ(EditorOf(frame)->GetText(), wxString::FromUTF8("volt 1\r\n\xC3\xA4mp\t2\r\nxyz\r\n"));
    SaveScreenshot(frame, "send-error");
}

TEST_F(InstrumentLinkTest, SendReportsAcceptanceSilenceAndWhatWasNotUnderstood) {
    CreateFrame();
    Connect();
    const struct {
        const char* editor;
        const char* reply;  // null: no answer
        const char* wire;   // the script as sent
        const char* pane;
        const char* editorAfter;
        const char* selected;
        int lineEnds = wxSTC_EOL_CRLF;  // the script's; an added line end is of its kind
    } cases[] = {
        {"", "-1;\"ok\"\n", "\n", "script transfer successfull\n", "\r\n", ""},
        {"a\tb", "-1\n", "a b\n", "script transfer successfull\n", "a\tb\r\n", ""},
        {"a\nb", "-1\n", "a\nb\n", "script transfer successfull\n", "a\nb\n", "", wxSTC_EOL_LF},
        // 2 ms for each of the 7 bytes, and a second.
        {"volt 1\n", "\x01\xFE#@!?\n", "volt 1\n",
         "!\n!The answer was not understood: \\x01\\xFE#@!?\n", "volt 1\n", "v"},
        // Last: its trigger stays unanswered.
        {"volt 1\n", nullptr, "volt 1\n", "!\"No response from VARO\"\n!No answer within 1014 ms\n",
         "volt 1\n", "v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        SendCommand(ID_CLEAR_STATE);
        EditorOf(frame)->SetText(c.editor);
        EditorOf(frame)->SetEOLMode(c.lineEnds);
        EditorOf(frame)->SetSelection(0, 0);
        const size_t before = instrument->Received().size();
        if (c.reply)
            instrument->Answer(kSendEnd, c.reply, 0, 3840);
        SendCommand(ID_SEND_SCRIPT);
        EXPECT_EQ(instrument->Received().substr(before),
                  "calc:form \"" + std::string(c.wire) + kSendEnd);
        EXPECT_EQ(Pane(), c.pane);
        EXPECT_EQ(EditorText(), c.editorAfter);
        EXPECT_EQ(Selected(), c.selected);
    }
}

TEST_F(InstrumentLinkTest, ReceiveReplacesTheDocumentOrReportsAndAlwaysHandsBack) {
    using namespace std::string_literals;
    CreateFrame();
    Connect();
    const struct {
        std::string answer;
        std::string editorAfter;  // empty: unchanged
        const char* pane;
    } cases[] = {
        // The line feed after the closing quote ends the answer; the script's own stay.
        {"\"a b\"\n", "a\tb", ""},
        {"\"volt 1\n\xE4mp\t2\n\"\n", "volt\t1\n\xC3\xA4mp\t2\n", ""},
        {"\"a\0b\n\"\n"s, "a\0b\n"s, ""},  // whole, NUL included
        {"\"a\"b\"\n", "",
         "!transfer error or invalid connection\n!The answer was not understood: \"a\"b\"\\n\n"},
        {"\"" + std::string(20 * 1024, 'v') + " \"\n", std::string(20 * 1024, 'v') + "\t", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.substr(0, 12));
        SendCommand(ID_CLEAR_STATE);
        EditorOf(frame)->SetText("kept");
        EditorOf(frame)->SetSavePoint();
        FileNameOf(frame) = "old.scp";
        const size_t before = instrument->Received().size();
        instrument->Answer("calc:form?\n", c.answer);
        SendCommand(ID_RECEIVE_SCRIPT);
        ASSERT_TRUE(instrument->WaitForBytes(before + 15, 2000));
        EXPECT_EQ(instrument->Received().substr(before), "calc:form?\ngtl\n");
        EXPECT_EQ(Pane(), c.pane);
        if (c.editorAfter.empty()) {
            EXPECT_EQ(EditorText(), "kept");
            EXPECT_EQ(FileNameOf(frame), "old.scp");
        } else {
            // Compared whole, printed short: the long script would flood the log.
            const wxCharBuffer raw = EditorOf(frame)->GetTextRaw();
            const std::string text(raw.data(), raw.length());
            EXPECT_TRUE(text == c.editorAfter) << text.size() << " bytes: " << text.substr(0, 20);
            EXPECT_EQ(FileNameOf(frame), "unnamed");
            EXPECT_FALSE(EditorOf(frame)->GetModify());
        }
        // Bytes after the closing quote stay for no one: the next exchange discards them.
        char scrap[64];
        while (PortOf(frame)->Read(scrap, sizeof scrap) > 0) {
        }
    }
}

TEST_F(InstrumentLinkTest, ReceiveAsksBeforeReplacingUnsavedChanges) {
    CreateFrame();
    Connect();
    EditorOf(frame)->SetText("unsaved");
    const size_t before = instrument->Received().size();
    frame->Raise();
    PumpEvents();
    wxUIActionSimulator keys;
    keys.MouseMove(EditorOf(frame)->GetScreenRect().GetPosition() + wxPoint(60, 30));
    PumpEvents();
    wxTEST_DIALOG(
        {
            keys.Char('l', wxMOD_CONTROL);
            PumpEvents();
        },
        AnswerUnsaved(kKeepEditing).Describe("keep the unsaved changes?"));
    EXPECT_EQ(instrument->Received().size(), before);
    EXPECT_EQ(EditorText(), "unsaved");
}

// While the send waits for the instrument the window handles its events: a second port
// command is refused, and a close waits until the send has ended.
TEST_F(InstrumentLinkTest, DuringTheSendsWaitCommandsAreRefusedAndCloseIsDeferred) {
    CreateFrame();
    Connect();
    EditorOf(frame)->SetText("volt 1\n");
    EditorOf(frame)->SetSavePoint();
    instrument->Answer(kSendEnd, "-1;\"ok\"\n", 800);
    SendCommand(ID_CLEAR_STATE);

    wxWeakRef<wxWindow> window(frame);
    bool aliveAfterClose = false;
    frame->CallAfter([&] {
        wxCommandEvent receive(wxEVT_MENU, ID_RECEIVE_SCRIPT);
        frame->ProcessWindowEvent(receive);
        frame->Close();
        aliveAfterClose = window && !window->IsBeingDeleted() && frame->IsShown();
    });
    wxCommandEvent send(wxEVT_MENU, ID_SEND_SCRIPT);
    frame->ProcessWindowEvent(send);

    EXPECT_TRUE(aliveAfterClose);
    ASSERT_TRUE(window);
    EXPECT_EQ(Pane(), "!Please wait until the VARO has answered\nscript transfer successfull\n");
    EXPECT_EQ(instrument->Received().find("calc:form?"), std::string::npos);
    // The deferred close follows once the send has ended.
    RunUntil([&] { return !window || window->IsBeingDeleted(); });
    EXPECT_TRUE(!window || window->IsBeingDeleted());
    EXPECT_TRUE(std::filesystem::exists(dir->File("orvex.ini")));
    if (!window)
        frame = nullptr;
}

// Program Setup as a user goes through it: the tool, the mouse and the keyboard.
TEST_F(InstrumentLinkTest, ProgramSetupConfirmedAppliesAndConnects) {
    CreateFrame();
    frame->Raise();
    PumpEvents();
    instrument->Answer("*idn?\n", "X,VARO19,123,3.088\n");
    int typedWidth = 0;
    wxString headline;
    wxUIActionSimulator user;
    auto pointAt = [&](wxWindow* window) {
        user.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(12, 12));
    };
    ModalScript script({
        [&](wxDialog* dialog) {
            SaveScreenshot(dialog, "settings-editor");
            pointAt(dialog->FindWindow(ID_TAB_WIDTH));
            user.MouseClick();
        },
        [&](wxDialog*) {
            // The spin control takes only 1 to 8: a 12 typed into it becomes 8.
            for (int key :
                 {int(WXK_END), int(WXK_BACK), int(WXK_BACK), int('1'), int('2'), int(WXK_TAB)})
                user.Char(key);
        },
        // A turn for the keys to arrive: on a busy machine the X server takes its time.
        [&](wxDialog*) {},
        [&](wxDialog* dialog) {
            typedWidth = static_cast<wxSpinCtrl*>(dialog->FindWindow(ID_TAB_WIDTH))->GetValue();
            auto* item = static_cast<HeadlineDialog*>(dialog)->GetBar()->FindWindow(
                HeadlineDialog::kFirstItemId + 1);
            pointAt(item);
            user.MouseClick();
        },
        [&](wxDialog* dialog) {
            headline = static_cast<HeadlineDialog*>(dialog)->GetHeadline();
            SaveScreenshot(dialog, "settings-connection");
            pointAt(dialog->FindWindow(wxID_OK));
            user.MouseClick();
        },
    });
    ClickTool(ID_PROGRAM_SETUP);
    RunUntil([&] { return !ShownModalDialog() && !Pane().empty(); });

    EXPECT_FALSE(script.Aborted());
    EXPECT_EQ(typedWidth, 8);
    EXPECT_EQ(headline, "Connection settings");
    EXPECT_EQ(Settings().tabWidth, 8);
    EXPECT_EQ(EditorOf(frame)->GetTabWidth(), 8);
    EXPECT_EQ(Settings().port, "com1");
    EXPECT_TRUE(PortOf(frame)->IsOpen());
    EXPECT_EQ(StatusText(), "com1 8N1 38400 connect");
    EXPECT_EQ(Pane(), "Connected with VARO19, Serno. 123, Version 3.088\n");
}

TEST_F(InstrumentLinkTest, ProgramSetupEscapedChangesNothing) {
    CreateFrame();
    frame->Raise();
    PumpEvents();
    wxUIActionSimulator user;
    ModalScript script({
        [&](wxDialog* dialog) {
            user.MouseMove(dialog->FindWindow(ID_SHOW_LINE_NUMBERS)->GetScreenRect().GetPosition() +
                           wxPoint(8, 8));
            user.MouseClick();
        },
        [&](wxDialog* dialog) {
            EXPECT_FALSE(
                static_cast<wxCheckBox*>(dialog->FindWindow(ID_SHOW_LINE_NUMBERS))->GetValue());
            user.Char(WXK_ESCAPE);
        },
    });
    ClickTool(ID_PROGRAM_SETUP);
    RunUntil([&] { return !ShownModalDialog(); });

    EXPECT_FALSE(script.Aborted());
    EXPECT_EQ(script.StepsPlayed(), 2u);
    EXPECT_TRUE(Settings().showLineNumbers);
    EXPECT_FALSE(PortOf(frame)->IsOpen());
    EXPECT_EQ(instrument->Received(), "");
    EXPECT_EQ(StatusText(), "com1 8N1 38400 disconnect");
}

// Presses Escape on the first progress dialog that shows, as a user who gives up would.
class EscapeProgress : public wxEventFilter {
  public:
    EscapeProgress() { wxEvtHandler::AddFilter(this); }
    ~EscapeProgress() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        auto* dialog =
            window ? dynamic_cast<wxProgressDialog*>(wxGetTopLevelParent(window)) : nullptr;
        if (!pressed && dialog && dialog->IsShown()) {
            pressed = true;
            title = dialog->GetTitle();
            const wxRect area = dialog->GetScreenRect();
            wxUIActionSimulator user;
            user.MouseMove(area.GetPosition() + wxPoint(area.width / 2, area.height / 2));
            user.Char(WXK_ESCAPE);
        }
        return Event_Skip;
    }
    bool pressed = false;
    wxString title;
};

// Escape on the progress dialog stops the receive; the instrument goes on with its answer,
// which must not spoil the next receive.
TEST_F(InstrumentLinkTest, ALongReceiveShowsItsProgressAndCanBeCancelled) {
    CreateFrame();
    Connect();
    EditorOf(frame)->SetText("kept");
    EditorOf(frame)->SetSavePoint();
    SendCommand(ID_CLEAR_STATE);
    // 8 KiB at 4,000 bytes a second, a few bytes a write: two seconds, if nobody stops it.
    instrument->Answer("calc:form?\n", "\"" + std::string(8192, 'v') + "\"\n", 0, 4000);
    const size_t before = instrument->Received().size();
    {
        EscapeProgress user;
        SendCommand(ID_RECEIVE_SCRIPT);
        EXPECT_TRUE(user.pressed);
        EXPECT_EQ(user.title, "Download script from VARO");
    }
    EXPECT_EQ(Pane(), "Receive cancelled\n");
    EXPECT_EQ(EditorText(), "kept");
    // The peer reads again once its slow answer has gone out.
    ASSERT_TRUE(instrument->WaitForBytes(before + 15, 6000));
    EXPECT_EQ(instrument->Received().substr(before), "calc:form?\ngtl\n");

    // The next receive reads its own answer only, with no rest of the first in front.
    instrument->Answer("calc:form?\n", "\"volt 1\n\"\n", 0, 3840);
    SendCommand(ID_CLEAR_STATE);
    SendCommand(ID_RECEIVE_SCRIPT);
    EXPECT_EQ(Pane(), "");
    EXPECT_EQ(EditorText(), "volt\t1\n");
}

// Asks the main window to close from outside, as a window manager does, once the progress
// dialog of a transfer is on the screen.
class CloseDuringProgress : public wxEventFilter {
  public:
    explicit CloseDuringProgress(const std::string& windowTitle) : title(windowTitle) {
        wxEvtHandler::AddFilter(this);
    }
    ~CloseDuringProgress() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        auto* dialog =
            window ? dynamic_cast<wxProgressDialog*>(wxGetTopLevelParent(window)) : nullptr;
        if (!sent && dialog && dialog->IsShown())
            sent = SendCloseRequest(title);
        return Event_Skip;
    }
    std::string title;
    bool sent = false;
};

TEST_F(InstrumentLinkTest, AWindowManagersCloseDuringAReceiveClosesTheWindow) {
    CreateFrame();
    Connect();
    EditorOf(frame)->SetText("kept");
    EditorOf(frame)->SetSavePoint();
    instrument->Answer("calc:form?\n", "\"" + std::string(8192, 'v') + "\"\n", 0, 4000);
    wxWeakRef<wxWindow> window(frame);
    {
        CloseDuringProgress windowManager(std::string(frame->GetTitle().utf8_str()));
        SendCommand(ID_RECEIVE_SCRIPT);
        EXPECT_TRUE(windowManager.sent);
    }
    // The receive stopped for the close, which followed once it had ended.
    RunUntil([&] { return !window || window->IsBeingDeleted(); });
    EXPECT_TRUE(!window || window->IsBeingDeleted());
    if (!window)
        frame = nullptr;
}

// An adapter pulled while connected: the window notices without being asked, and Open COM
// works again as soon as the device is back.
TEST_F(InstrumentLinkTest, ALostLineClosesTheConnectionAndOpenWorksAgain) {
    CreateFrame();
    Connect();
    SendCommand(ID_CLEAR_STATE);
    instrument.reset();
    EXPECT_TRUE(RunUntil([&] { return !PortOf(frame)->IsOpen(); }, 3000));
    EXPECT_EQ(StatusText(), "com1 8N1 38400 disconnect");
    EXPECT_EQ(Pane(), "!The line to the VARO was lost (the other end hung up)\n");
    EXPECT_FALSE(Toggled());
    EXPECT_FALSE(ToolEnabled(ID_SEND_SCRIPT));
    EXPECT_FALSE(ToolEnabled(ID_RECEIVE_SCRIPT));

    instrument = std::make_unique<PtyPeer>(ports->Port("com1"));
    SendCommand(ID_CLEAR_STATE);
    Connect();
    EXPECT_EQ(StatusText(), "com1 8N1 38400 connect");
    EXPECT_EQ(Pane(), "Connected with VARO19, Serno. 123, Version 3.088\n");
}

// Watches a send from inside the window's event handling: once its progress dialog shows,
// presses Escape on it and has the main window drawn again, and again once the dialog has
// gone while the answer is awaited.
class SendWatch : public wxEventFilter {
  public:
    SendWatch(MainFrame* main, PtyPeer& peer) : frame(main), instrument(peer) {
        wxEvtHandler::AddFilter(this);
    }
    ~SendWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        wxWindow* top = window ? wxGetTopLevelParent(window) : nullptr;
        if (!top)
            return Event_Skip;
        const bool paint = top == frame && event.GetEventType() == wxEVT_PAINT;
        // Its first paint: it is on the screen, so the key goes where the pointer is.
        if (auto* shown = dynamic_cast<wxProgressDialog*>(top);
            shown && !seen && event.GetEventType() == wxEVT_PAINT) {
            seen = true;
            dialog = shown;
            title = shown->GetTitle();
            bytesWhenShown = instrument.Received().size();
            hasCancel = shown->FindWindow(wxID_CANCEL) != nullptr;
            const wxRect area = shown->GetScreenRect();
            wxUIActionSimulator user;
            user.MouseMove(area.GetPosition() + wxPoint(area.width / 2, area.height / 2));
            user.Char(WXK_ESCAPE);
            escapedAt = std::chrono::steady_clock::now();
            frame->Refresh();
        } else if (dialog) {
            paintsUnderProgress += paint;
            escapeReached |= top == dialog && event.GetEventType() == wxEVT_KEY_DOWN &&
                             static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE;
            // Long enough after the Escape for the dialog to have handled it.
            if (dialog->IsShown() &&
                std::chrono::steady_clock::now() - escapedAt > std::chrono::milliseconds(200))
                shownAfterEscape = true;
        } else if (seen && PaneOf(frame)->GetText().empty()) {
            if (!answerAwaited)
                frame->Refresh();
            answerAwaited = true;
            paintsWhileAnswerAwaited += paint;
        }
        return Event_Skip;
    }

    MainFrame* frame;
    PtyPeer& instrument;
    bool seen = false;
    wxWeakRef<wxProgressDialog> dialog;  // empty again once the send has taken it away
    wxString title;
    size_t bytesWhenShown = 0;
    bool hasCancel = true;
    std::chrono::steady_clock::time_point escapedAt;
    bool escapeReached = false;
    bool shownAfterEscape = false;
    int paintsUnderProgress = 0;
    bool answerAwaited = false;
    int paintsWhileAnswerAwaited = 0;
};

// An instrument that takes a long script slowly and answers late: the send shows its
// progress, cannot be stopped halfway, keeps the window drawn, and ends as usual.
TEST_F(InstrumentLinkTest, ALongSendShowsItsProgressAndCannotBeCancelled) {
    CreateFrame();
    Connect();
    std::string script;
    for (int line = 0; script.size() < 64 * 1024; ++line)
        script += "volt " + std::to_string(line) + "\n";
    EditorOf(frame)->SetText(script);
    SendCommand(ID_CLEAR_STATE);
    const std::string command = "calc:form \"" + script + kSendEnd;
    const size_t before = instrument->Received().size();
    // 24,000 bytes a second: more than a second for what the line's buffers do not hold,
    // and the answer comes late.
    instrument->ReadAt(24000);
    instrument->Answer(kSendEnd, "-1;\"ok\"\n", 300);
    SendWatch watch(frame, *instrument);

    // Without a window manager the keyboard goes to the window under the pointer; a
    // window raised here would keep it, and the dialog's Escape would never reach it.
    wxUIActionSimulator keys;
    keys.MouseMove(EditorOf(frame)->GetScreenRect().GetPosition() + wxPoint(60, 30));
    PumpEvents();
    keys.Char('g', wxMOD_CONTROL);
    ASSERT_TRUE(RunUntil([&] { return !Pane().empty(); }, 6000));

    EXPECT_EQ(watch.title, "Send script to VARO");
    EXPECT_LT(watch.bytesWhenShown, before + command.size()) << "shown during the write";
    EXPECT_FALSE(watch.hasCancel);
    EXPECT_TRUE(watch.escapeReached);
    EXPECT_TRUE(watch.shownAfterEscape) << "Escape closed the dialog";
    EXPECT_GT(watch.paintsUnderProgress, 0);
    EXPECT_GT(watch.paintsWhileAnswerAwaited, 0);
    EXPECT_FALSE(watch.dialog) << "the dialog is gone after the send";
    EXPECT_EQ(Pane(), "script transfer successfull\n");
    const std::string received = instrument->Received().substr(before);
    EXPECT_TRUE(received == command)
        << received.size() << " of " << command.size() << " bytes received";
}

// While connected the port is in use: the page that chooses it is greyed, and OK keeps
// both the port and the connection.
TEST_F(InstrumentLinkTest, ProgramSetupWhileConnectedKeepsThePort) {
    CreateFrame();
    Connect();
    bool portEditable = true;
    wxString shown;
    wxTEST_DIALOG(SendCommand(ID_PROGRAM_SETUP),
                  ExpectDialog<HeadlineDialog>([&](HeadlineDialog* dialog) {
                      auto* choice = static_cast<wxChoice*>(dialog->FindWindow(ID_PORT_CHOICE));
                      portEditable = choice->IsEnabled();
                      shown = choice->GetStringSelection();
                      return wxID_OK;
                  }));
    EXPECT_FALSE(portEditable);
    EXPECT_EQ(shown, "com1 (in use)");
    EXPECT_EQ(Settings().port, "com1");
    EXPECT_TRUE(PortOf(frame)->IsOpen());
    EXPECT_EQ(StatusText(), "com1 8N1 38400 connect");
}

}  // namespace
