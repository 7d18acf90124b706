// The main window with an instrument at the end of a pseudo-terminal linked as com1: the
// connection, the two script transfers, and how a wait for the instrument meets the rest
// of the window.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/eventfilter.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/spinctrl.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <chrono>
#include <clocale>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "editor/text_search.h"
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
#include "window/command_ids.h"
#include "window/main_frame.h"
#include "window/transfer_meter.h"

namespace {

const char kSendEnd[] = "\"\n*tst? 5;*tst? 4;gtl\n";

class InstrumentLinkTest : public MainFrameTest {
  protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // The pane holds the instrument's answers alone, not the script check's findings.
        Settings().checkScript = false;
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
        return PumpUntil(done, ms);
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

    SendCommand(ID_CLEAR_STATE);
    ClickTool(ID_TOGGLE_CONNECTION);
    EXPECT_FALSE(PortOf(frame)->IsOpen());
    EXPECT_EQ(Pane(), "disconnected from com1\n");
    EXPECT_EQ(StatusText(), "com1 8N1 38400 disconnect");
    EXPECT_FALSE(Toggled());
    EXPECT_FALSE(ToolEnabled(ID_SEND_SCRIPT));
    EXPECT_FALSE(ToolEnabled(ID_RECEIVE_SCRIPT));

    // Close COM from the menu says the same; a second one, with nothing open, says nothing.
    Connect();
    SendCommand(ID_CLEAR_STATE);
    SendCommand(ID_CLOSE_COM);
    SendCommand(ID_CLOSE_COM);
    EXPECT_EQ(Pane(), "disconnected from com1\n");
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

// A double quote would end the instrument's form early and the rest would run as
// commands; a NUL would cut the script off. Such a script is refused before anything is
// written, with the place named and selected, and the editor left as it was.
TEST_F(InstrumentLinkTest, SendRefusesQuotesNulBytesAndUtf16BeforeWritingAnything) {
    using namespace std::string_literals;
    CreateFrame();
    Connect();
    const std::string quoteLine = "!Not sent: line 1, column 8 holds a double quote\n";
    const std::string utf16Line = "!The script was saved as UTF-16: save it as plain text\n";
    const struct {
        std::string editor;  // UTF-8, as the editor holds it
        std::string pane;
        int selectionStart, selectionEnd;
    } cases[] = {
        {"# mode \"fast\"\r\n*idn?", quoteLine, 7, 8},
        {"volt 1\n\xC3\xA4\0x\n"s, "!Not sent: line 2, column 2 holds a NUL byte\n", 9, 10},
        // A file saved as UTF-16, as the code page shows it: the mark, then NULs.
        {"\xC3\xBF\xC3\xBEv\0o\0"s, "!Not sent: line 1, column 4 holds a NUL byte\n" + utf16Line, 5,
         6},
        {"\xC3\xBF\xC3\xBE\xE6\x97\xA5",
         "!Not sent: the script begins with a UTF-16 mark\n" + utf16Line, 0, 4},
    };
    frame->Raise();
    PumpEvents();
    wxUIActionSimulator keys;
    keys.MouseMove(EditorOf(frame)->GetScreenRect().GetPosition() + wxPoint(60, 30));
    PumpEvents();
    const size_t before = instrument->Received().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.editor));
        SendCommand(ID_CLEAR_STATE);
        EditorOf(frame)->ClearAll();
        EditorOf(frame)->AddTextRaw(c.editor.data(), static_cast<int>(c.editor.size()));
        EditorOf(frame)->SetSavePoint();
        keys.Char('g', wxMOD_CONTROL);
        ASSERT_TRUE(RunUntil([&] { return !Pane().empty(); }));
        PumpEvents();
        EXPECT_EQ(Pane(), c.pane);
        EXPECT_EQ(EditorOf(frame)->GetSelectionStart(), c.selectionStart);
        EXPECT_EQ(EditorOf(frame)->GetSelectionEnd(), c.selectionEnd);
        const wxCharBuffer raw = EditorOf(frame)->GetTextRaw();
        EXPECT_EQ(std::string(raw.data(), raw.length()), c.editor) << "no line end added";
        EXPECT_FALSE(EditorOf(frame)->GetModify());
        PaneOf(frame)->Colourise(0, -1);
        EXPECT_EQ(PaneOf(frame)->GetStyleAt(0), 10);  // red
        if (&c == &cases[0])
            SaveScreenshot(frame, "send-refused-quote");
    }
    EXPECT_EQ(instrument->Received().size(), before) << "nothing reached the port";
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

// A verdict that came after its send gave up must never pass for the next send's: the
// window waits for it, drops it, says so in the pane, and shows its own verdict.
TEST_F(InstrumentLinkTest, ALateVerdictIsDroppedAndNamedNotTakenForTheNextSend) {
    CreateFrame();
    Connect();
    // The first verdict comes after the send's second of waiting; the second is an error.
    instrument->Answer(kSendEnd, "-1;\"ok\"\n", 1500);
    instrument->Answer(kSendEnd, "3;\"unknown command volts\"\n");
    EditorOf(frame)->SetText("volts 1\n");
    SendCommand(ID_CLEAR_STATE);

    wxUIActionSimulator keys;
    keys.MouseMove(EditorOf(frame)->GetScreenRect().GetPosition() + wxPoint(60, 30));
    PumpEvents();
    keys.Char('g', wxMOD_CONTROL);
    ASSERT_TRUE(RunUntil([&] { return Pane().find("No answer within") != std::string::npos; }))
        << Pane();
    SendCommand(ID_CLEAR_STATE);
    keys.Char('g', wxMOD_CONTROL);
    ASSERT_TRUE(RunUntil([&] { return Pane().find("volts") != std::string::npos; }, 8000))
        << Pane();
    EXPECT_EQ(Pane(),
              "dropped 8 bytes left over from an earlier exchange\n"
              "!\"unknown command volts\"\n");
    EXPECT_EQ(Selected(), "t") << "the second verdict's place";
    SaveScreenshot(frame, "late-verdict-dropped");
}

TEST_F(InstrumentLinkTest, ReceiveReplacesTheDocumentOrReportsAndAlwaysHandsBack) {
    using namespace std::string_literals;
    CreateFrame();
    Connect();
    // In the thousands the count is grouped as the user's language writes numbers.
    const std::string grouped20k(GroupedNumber(20481).utf8_str());
    const struct {
        std::string answer;
        std::string editorAfter;  // empty: unchanged
        std::string pane;
    } cases[] = {
        // The line feed after the closing quote ends the answer; the script's own stay.
        {"\"a b\"\n", "a\tb", "script received: 3 bytes\n"},
        {"\"volt 1\n\xE4mp\t2\n\"\n", "volt\t1\n\xC3\xA4mp\t2\n", "script received: 13 bytes\n"},
        // Whole, NUL included, and the pane says where it is.
        {"\"a\0b\n\"\n"s, "a\0b\n"s,
         "script received: 4 bytes\n!The script holds NUL bytes, the first in line 1, column 2\n"},
        {"\"a\"b\"\n", "",
         "!transfer error or invalid connection\n!The answer was not understood: \"a\"b\"\\n\n"},
        {"\"" + std::string(20 * 1024, 'v') + " \"\n", std::string(20 * 1024, 'v') + "\t",
         "script received: " + grouped20k + " bytes\n"},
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

// The pane's counts are written as the user's language writes numbers, in its words.
TEST_F(InstrumentLinkTest, ReceiveAndCloseReportInTheUsersLanguage) {
    wxLocale german;
    {
        wxLogNull quiet;
        german.Init(wxLANGUAGE_GERMAN);
    }
    wxLocale::AddCatalogLookupPathPrefix(ORVEX_PROGRAM_DIR "/");
    ASSERT_TRUE(german.AddCatalog("orvex")) << "de/LC_MESSAGES/orvex.mo beside the program";
    CreateFrame();
    Connect();
    SendCommand(ID_CLEAR_STATE);
    instrument->Answer("calc:form?\n", "\"" + std::string(20480, 'v') + "\n\"\n");
    SendCommand(ID_RECEIVE_SCRIPT);
    SendCommand(ID_CLOSE_COM);
    EXPECT_EQ(Pane(), "Skript empfangen: 20.481 Bytes\nVerbindung zu com1 getrennt\n");
    frame->Destroy();  // before the catalog goes
    PumpEvents();
    frame = nullptr;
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

// Types into the editor with real keys once the send has begun writing, and keeps what the
// status bar said meanwhile.
class TypeDuringTransfer : public wxEventFilter {
  public:
    TypeDuringTransfer(MainFrame* main, PtyPeer& peer, std::string start)
        : frame(main), instrument(peer), started(std::move(start)), before(peer.Received().size()) {
        wxEvtHandler::AddFilter(this);
    }
    ~TypeDuringTransfer() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override {
        if (!typed && instrument.Received().find(started, before) != std::string::npos) {
            typed = true;
            wxUIActionSimulator user;
            // New first: arriving late, on the unchanged script, it asks no question
            // that would wait for ever.
            user.Char('n', wxMOD_CONTROL);
            user.Text("xy");
            user.Char(WXK_BACK);
            user.Char(WXK_RETURN);
        }
        // Counted while the transfer runs: its report has not come yet.
        if (typed && event.GetEventType() == wxEVT_KEY_DOWN && PaneOf(frame)->GetText().empty())
            keysSeen++;
        if (typed && said.empty())
            said = frame->GetStatusBar()->GetStatusText(1);
        return Event_Skip;
    }
    MainFrame* frame;
    PtyPeer& instrument;
    std::string started;
    size_t before;  // what the instrument had received before this transfer
    bool typed = false;
    int keysSeen = 0;
    wxString said;
};

// An edit made while the instrument checks the script would move its error position onto
// another character, and one made during a receive would vanish under the script that
// comes: the editor refuses keys (and New) meanwhile and the status bar says why.
TEST_F(InstrumentLinkTest, TypingDuringATransferIsRefusedAndTheStatusBarSaysWhy) {
    CreateFrame();
    Connect();
    frame->Raise();
    PumpEvents();
    wxUIActionSimulator keys;
    keys.MouseMove(EditorOf(frame)->GetScreenRect().GetPosition() + wxPoint(60, 30));
    keys.MouseClick();
    PumpEvents();
    std::string script, stored, received;
    for (int i = 0; i < 100; ++i)
        script += "volt 1\n";
    for (int i = 0; i < 30; ++i) {
        stored += "volt 2\n";
        received += "volt\t2\n";
    }
    const struct {
        int key;
        std::string trigger, answer;
        int delayMs;
        std::string started;  // what the instrument has received when the keys are typed
        std::string reason, editorAfter;
        const char* nameAfter;  // the document's; New would have made it "unnamed"
        int readRate = 0;       // bytes a second the instrument takes (0: at once)
    } cases[] = {
        // The answer comes late: the keys arrive while the window waits for it.
        {'g', kSendEnd, "-1;\"ok\"\n", 800, "calc:form \"",
         "The script cannot be changed while it is sent to the VARO", script, "kept.scp"},
        // The instrument takes the script slowly: the keys arrive while it is written.
        {'g', kSendEnd, "-1;\"ok\"\n", 800, "calc:form \"",
         "The script cannot be changed while it is sent to the VARO", script, "kept.scp", 4000},
        // A script that takes a second to come.
        {'l', "calc:form?\n", "\"" + stored + "\"\n", 300, "calc:form?",
         "The script cannot be changed while a script comes from the VARO", received, "unnamed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.started);
        EditorOf(frame)->SetText(script);
        EditorOf(frame)->SetSavePoint();
        EditorOf(frame)->GotoPos(0);
        FileNameOf(frame) = "kept.scp";
        SendCommand(ID_CLEAR_STATE);
        instrument->Answer(c.trigger, c.answer, c.delayMs, 200);
        instrument->ReadAt(c.readRate);
        TypeDuringTransfer user(frame, *instrument, c.started);
        keys.Char(c.key, wxMOD_CONTROL);
        ASSERT_TRUE(RunUntil([&] { return !Pane().empty(); }, 6000));
        EXPECT_TRUE(user.typed);
        EXPECT_GT(user.keysSeen, 0) << "the keys reached the window during the transfer";
        EXPECT_EQ(user.said, c.reason);
        EXPECT_EQ(EditorText(), c.editorAfter);
        EXPECT_EQ(FileNameOf(frame), c.nameAfter);
        EXPECT_EQ(frame->GetStatusBar()->GetStatusText(1), "") << "the reason is gone";
    }
    // Afterwards the script takes keys again.
    keys.MouseClick();
    keys.Text("z");
    EXPECT_TRUE(RunUntil([&] { return EditorText().Contains("z"); }, 2000));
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
    size_t replaced = 1;
    frame->CallAfter([&] {
        wxCommandEvent receive(wxEVT_MENU, ID_RECEIVE_SCRIPT);
        frame->ProcessWindowEvent(receive);
        // Replace All would change the script under the instrument's check.
        replaced = frame->ReplaceAll("volt", "amp", SearchOptions{});
        frame->Close();
        aliveAfterClose = window && !window->IsBeingDeleted() && frame->IsShown();
    });
    wxCommandEvent send(wxEVT_MENU, ID_SEND_SCRIPT);
    frame->ProcessWindowEvent(send);

    EXPECT_TRUE(aliveAfterClose);
    ASSERT_TRUE(window);
    EXPECT_EQ(Pane(), "!Please wait until the VARO has answered\nscript transfer successfull\n");
    EXPECT_EQ(replaced, 0u);
    EXPECT_EQ(EditorText(), "volt 1\n");
    EXPECT_EQ(instrument->Received().find("calc:form?"), std::string::npos);
    // The deferred close follows once the send has ended.
    RunUntil([&] { return !window || window->IsBeingDeleted(); });
    EXPECT_TRUE(!window || window->IsBeingDeleted());
    EXPECT_TRUE(std::filesystem::exists(userSettingsFile));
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
    EXPECT_EQ(Pane(), "script received: 7 bytes\n");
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

// An adapter pulled while connected: the window notices without being asked, and
// connects again by itself when the same adapter is back, as the port folder's link shows.
TEST_F(InstrumentLinkTest, ALostLineClosesTheConnectionAndComesBackWithTheAdapter) {
    CreateFrame();
    Connect();
    SendCommand(ID_CLEAR_STATE);
    // Pulled: the device goes, the link the user made for it stays and leads nowhere.
    instrument.reset();
    std::filesystem::create_symlink(dir->File("pulled-device"), ports->Port("com1"));
    EXPECT_TRUE(RunUntil([&] { return !PortOf(frame)->IsOpen(); }, 3000));
    EXPECT_EQ(StatusText(), "com1 8N1 38400 disconnect");
    EXPECT_EQ(Pane(),
              "!The line to the VARO was lost (the other end hung up)\n"
              "The adapter of com1 is gone; the connection comes back when it is plugged in "
              "again\n");
    EXPECT_FALSE(Toggled());
    EXPECT_FALSE(ToolEnabled(ID_SEND_SCRIPT));
    EXPECT_FALSE(ToolEnabled(ID_RECEIVE_SCRIPT));

    SendCommand(ID_CLEAR_STATE);
    std::filesystem::remove(ports->Port("com1"));
    instrument = std::make_unique<PtyPeer>(ports->Port("com1"));
    instrument->Answer("*idn?\n", "X,VARO19,123,3.088\n");
    EXPECT_TRUE(RunUntil([&] { return PortOf(frame)->IsOpen() && Pane().size() > 50; }, 3000));
    EXPECT_EQ(Pane(),
              "The adapter of com1 is back: connecting again\n"
              "Connected with VARO19, Serno. 123, Version 3.088\n");
    EXPECT_EQ(StatusText(), "com1 8N1 38400 connect");
    EXPECT_TRUE(Toggled());
    EXPECT_TRUE(ToolEnabled(ID_SEND_SCRIPT));
}

// A connection the user closed stays closed when its adapter comes and goes.
TEST_F(InstrumentLinkTest, AConnectionTheUserClosedIsNotReopened) {
    CreateFrame();
    Connect();
    ClickTool(ID_TOGGLE_CONNECTION);
    ASSERT_FALSE(PortOf(frame)->IsOpen());
    instrument.reset();
    std::filesystem::create_symlink(dir->File("pulled-device"), ports->Port("com1"));
    RunUntil([] { return false; }, 600);
    std::filesystem::remove(ports->Port("com1"));
    instrument = std::make_unique<PtyPeer>(ports->Port("com1"));
    instrument->Answer("*idn?\n", "X,VARO19,123,3.088\n");
    RunUntil([] { return false; }, 1000);
    EXPECT_FALSE(PortOf(frame)->IsOpen());
    EXPECT_EQ(instrument->Received(), "");
}

// Watches a send from inside the window's event handling: once its progress dialog shows,
// presses Escape on it and has the main window drawn again, and again once the dialog has
// gone while the instrument's answer is awaited.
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
            message = shown->GetMessage();
            bytesWhenShown = instrument.Received().size();
            hasCancel = shown->FindWindow(wxID_CANCEL) != nullptr;
            const wxRect area = shown->GetScreenRect();
            wxUIActionSimulator user;
            user.MouseMove(area.GetPosition() + wxPoint(area.width / 2, area.height / 2));
            user.Char(WXK_ESCAPE);
            frame->Refresh();
        } else if (dialog) {
            paintsUnderProgress += paint;
            // A dialog with a Cancel button takes Escape before it becomes a key press.
            const bool key =
                event.GetEventType() == wxEVT_KEY_DOWN || event.GetEventType() == wxEVT_CHAR_HOOK;
            escapeReached |=
                top == dialog && key && static_cast<wxKeyEvent&>(event).GetKeyCode() == WXK_ESCAPE;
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
    wxString message;
    size_t bytesWhenShown = 0;
    bool hasCancel = false;
    bool escapeReached = false;
    int paintsUnderProgress = 0;
    bool answerAwaited = false;
    int paintsWhileAnswerAwaited = 0;
};

// An instrument that takes a long script slowly: the send shows its progress, bytes of the
// total, and Escape on it cancels. The instrument's form is ended all the same, so it
// leaves its script mode with a partial script, which the pane says; its verdict on that
// is read, and the next send gets its own answer.
TEST_F(InstrumentLinkTest, ALongSendShowsItsProgressAndEscapeCancelsIt) {
    CreateFrame();
    Connect();
    std::string script;
    for (int line = 0; script.size() < 64 * 1024; ++line)
        script += "volt " + std::to_string(line) + "\n";
    EditorOf(frame)->SetText(script);
    SendCommand(ID_CLEAR_STATE);
    const std::string command = "calc:form \"" + script + kSendEnd;
    const size_t before = instrument->Received().size();
    // 24,000 bytes a second: more than a second for what the line's buffers do not hold.
    instrument->ReadAt(24000);
    instrument->Answer(kSendEnd, "5;\"syntax error\"\n", 100);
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
    EXPECT_TRUE(watch.hasCancel);
    EXPECT_TRUE(
        watch.message.EndsWith(" of " + GroupedNumber(command.size()) + " bytes transferred"))
        << watch.message;
    EXPECT_TRUE(watch.escapeReached);
    EXPECT_GT(watch.paintsUnderProgress, 0);
    EXPECT_GT(watch.paintsWhileAnswerAwaited, 0) << "drawn while the verdict was awaited";
    EXPECT_FALSE(watch.dialog) << "the dialog is gone after the send";
    EXPECT_TRUE(PortOf(frame)->IsOpen());

    // What went out is the start of the command, cut, a line feed where the cut left a
    // line open, then the form's end.
    const std::string received = instrument->Received().substr(before);
    ASSERT_GT(received.size(), std::string(kSendEnd).size());
    ASSERT_EQ(received.substr(received.size() - std::string(kSendEnd).size()), kSendEnd);
    const std::string partial = received.substr(0, received.size() - std::string(kSendEnd).size());
    ASSERT_GT(partial.size(), std::string("calc:form \"").size());
    EXPECT_LT(partial.size(), command.size() - std::string(kSendEnd).size()) << "cut";
    EXPECT_EQ(partial.back(), '\n');
    EXPECT_EQ(partial.substr(0, partial.size() - 1), command.substr(0, partial.size() - 1));
    const size_t held = partial.size() - std::string("calc:form \"").size();
    EXPECT_EQ(Pane(), "!Send cancelled: the VARO now holds a partial script, the first " +
                          std::string(GroupedNumber(held).utf8_str()) + " of " +
                          std::string(GroupedNumber(script.size()).utf8_str()) + " bytes\n");
    EXPECT_EQ(EditorText(), script) << "the editor keeps the whole script";

    // The verdict on the partial script was read: the next send gets its own answer.
    instrument->ReadAt(0);
    EditorOf(frame)->SetText("volt 1\n");
    instrument->Answer(kSendEnd, "-1;\"ok\"\n");
    SendCommand(ID_CLEAR_STATE);
    SendCommand(ID_SEND_SCRIPT);
    EXPECT_EQ(Pane(), "script transfer successfull\n");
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
