#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <random>
#include <string>

#include "editor/text_styler.h"
#include "settings/program_settings.h"
#include "support/command_db_maker.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "support/modal_script.h"
#include "support/pointer_wheel.h"
#include "support/pty_peer.h"
#include "widgets/mtb.h"
#include "widgets/readable_colours.h"
#include "window/command_ids.h"
#include "window/main_frame.h"

namespace {

enum Style {
    Other = 0,
    Comment = 1,
    Number = 2,
    Variable = 4,
    Function = 5,
    Keyword = 7,
    Identifier = 8,
    Command = 9,
    ErrorLine = 10
};

}  // namespace

class EditorStylingTest : public MainFrameTest {
  protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        values.databasePath = wxString::FromUTF8(dir->File("tvk.db"));
        WriteCommandDatabase(
            dir->File("tvk.db"),
            {{"styVolt", "Reads the voltage", "styVolt(<PC>)<br>Example: $u = styVolt(1)"},
             {"styVoltMax", "Peak voltage", "styVoltMax(<CC>)"},
             {"styBeep", "Sounds the beeper", ""},
             {"styMicro",
              "Range 10 \xB5"
              "A (8-bit text)",
              "styMicro"}},
            // A German description, which a reader of the English program never sees.
            {{"styVolt", "de", "Liest die Spannung", "styVolt(<PC>)<br>Example: $u = styVolt(1)"}});
        CreateFrame();
        editor = EditorOf(frame);
    }

    // Types text one character at a time at the caret, letting the control ask for
    // styling after each one as it does for key strokes (from its styled end on;
    // asking from 0 would restyle everything, as after a load).
    void Type(const std::string& text) {
        for (char c : text) {
            editor->AddText(wxString(c));
            RequestStyling();
        }
    }
    void RequestStyling() { editor->Colourise(editor->GetEndStyled(), -1); }

    int StyleAt(int pos) { return editor->GetStyleAt(pos); }

    // What a scan of the whole text from position 0 gives.
    std::string FullScanStyles() {
        const wxCharBuffer text = editor->GetTextRaw();
        std::string styles;
        StyleScriptText(std::string_view(text.data(), text.length()), styles);
        return styles;
    }

    wxStyledTextCtrl* editor = nullptr;
};

TEST_F(EditorStylingTest, EditorUsesContainerStylingWithTheScriptColoursAndMargin) {
    EXPECT_EQ(editor->GetLexer(), wxSTC_LEX_CONTAINER);
    EXPECT_EQ(editor->StyleGetForeground(9), wxColour(0xd4, 0x00, 0x40));
    EXPECT_TRUE(editor->StyleGetUnderline(9));
    EXPECT_FALSE(editor->StyleGetUnderline(8));
    EXPECT_TRUE(editor->StyleGetBold(0));
    EXPECT_EQ(editor->StyleGetFaceName(4), "Arial");
    EXPECT_EQ(editor->StyleGetSize(7), 12);
    EXPECT_EQ(editor->GetTabWidth(), 1);
    EXPECT_FALSE(editor->GetUseHorizontalScrollBar());
    EXPECT_EQ(editor->GetMarginType(1), wxSTC_MARGIN_NUMBER);
    EXPECT_EQ(editor->GetMarginWidth(1), 20);
}

TEST_F(EditorStylingTest, TypingTheLastLetterOfACommandShowsItsTip) {
    Type("$u = styVol");
    EXPECT_EQ(LastTipPositionOf(frame), -1);
    Type("t");
    EXPECT_EQ(StyleAt(5), Command);
    EXPECT_EQ(LastTipPositionOf(frame), 11) << "at the letter just typed";
    EXPECT_EQ(LastTipTextOf(frame),
              "Reads the voltage\nstyVolt(<PC>)\nExample: $u = styVolt(1)\n<PC> is physical "
              "channel number!");
    EXPECT_TRUE(editor->CallTipActive());

    // Going on to a longer known name shows that one's tip.
    Type("Max");
    EXPECT_EQ(LastTipPositionOf(frame), 14);
    EXPECT_EQ(LastTipTextOf(frame),
              "Peak voltage\nstyVoltMax(<CC>)\n<CC> is calculated channel number!");
}

// Real key strokes: the control asks for styling on its own when it repaints.
TEST_F(EditorStylingTest, KeyboardTypingShowsTheTip) {
    frame->Raise();
    editor->SetFocus();
    wxUIActionSimulator keys;
    // Without a window manager the keyboard goes to the window under the pointer.
    keys.MouseMove(editor->GetScreenRect().GetPosition() + wxPoint(60, 40));
    PumpEvents();
    for (char c : std::string("$a = styBeep")) {  // at a person's pace: a repaint after each
        keys.Text(std::string(1, c).c_str());
        PumpEvents();
    }
    ASSERT_EQ(editor->GetText(), "$a = styBeep");
    EXPECT_EQ(StyleAt(5), Command);
    EXPECT_EQ(LastTipPositionOf(frame), 11);
    EXPECT_EQ(LastTipTextOf(frame), "Sounds the beeper\n");
    EXPECT_TRUE(editor->CallTipActive());
}

TEST_F(EditorStylingTest, NoTipInsideANameOrForAFunctionCall) {
    Type("styBep\r\nstyBeep(");
    EXPECT_EQ(StyleAt(8), Function);
    LastTipPositionOf(frame) = -1;
    editor->GotoPos(5);  // between "e" and "p" of the first line
    Type("e");
    EXPECT_EQ(StyleAt(0), Command) << "the name is known now";
    EXPECT_EQ(LastTipPositionOf(frame), -1) << "the typed letter is not the name's last";

    // The last letter of a name typed right before "(" makes a function call.
    editor->GotoPos(editor->GetLength());
    Type("\r\nstyBee(1)");
    editor->GotoPos(editor->GetLength() - 3);
    Type("p");
    EXPECT_EQ(StyleAt(editor->GetLength() - 4), Function);
    EXPECT_EQ(LastTipPositionOf(frame), -1);

    editor->GotoPos(editor->GetLength());
    Type("\r\nstyBee");
    LastTipPositionOf(frame) = -1;
    Type("p");
    EXPECT_EQ(LastTipPositionOf(frame), editor->GetLength() - 1);
    EXPECT_EQ(LastTipTextOf(frame), "Sounds the beeper\n") << "an empty syntax gives an empty line";
}

TEST_F(EditorStylingTest, EightBitTextInTheDatabaseReadsAsTheCodePage) {
    Type("styMicro");
    EXPECT_EQ(StyleAt(0), Command);
    EXPECT_EQ(LastTipPositionOf(frame), 7);
    EXPECT_EQ(LastTipTextOf(frame), wxString::FromUTF8("Range 10 \xC2\xB5"
                                                       "A (8-bit text)\nstyMicro"));
}

// The control asks for styling again while any byte it shows is unstyled: a NUL that
// ended the scan made it ask on every paint, with the rest of the text uncoloured.
TEST_F(EditorStylingTest, NulInTheTextDoesNotStopTheColouring) {
    const char text[] = "$u = 1\0styBeep\r\n# note";
    editor->AddTextRaw(text, sizeof text - 1);
    editor->Colourise(0, -1);
    PumpEvents();
    EXPECT_EQ(editor->GetEndStyled(), editor->GetLength());
    EXPECT_EQ(StyleAt(6), Other);
    EXPECT_EQ(StyleAt(7), Command);
    EXPECT_EQ(StyleAt(editor->GetLength() - 1), Comment);
}

TEST_F(EditorStylingTest, TipsFollowTheSetting) {
    Settings().showValueTooltips = false;
    Type("styVolt");
    EXPECT_EQ(StyleAt(0), Command);
    EXPECT_EQ(LastTipPositionOf(frame), -1);
}

TEST_F(EditorStylingTest, HashAtLineStartCommentsTheLineAndDeletingItRestores) {
    Type("$a = styVolt(1)\r\nstyBeep 2\r\n");
    const std::string before = FullScanStyles();
    editor->GotoPos(17);  // start of the second line
    Type("#");
    for (int pos = 17; pos < 27; ++pos)
        EXPECT_EQ(StyleAt(pos), Comment) << pos;
    EXPECT_EQ(StyleAt(0), Variable) << "the first line keeps its colours";
    editor->DeleteBack();
    RequestStyling();
    for (int pos = 0; pos < editor->GetLength(); ++pos)
        EXPECT_EQ(StyleAt(pos), before[pos]) << pos;
}

TEST_F(EditorStylingTest, ModifiedDocumentMarksTheTitle) {
    EXPECT_EQ(frame->GetTitle(), "unnamed  - Orvex");
    Type("x");
    EXPECT_EQ(frame->GetTitle(), "unnamed [changed] - Orvex");
}

// Incremental restyling must leave exactly the styles (and tips) of a full rescan.
TEST_F(EditorStylingTest, RandomEditsMatchAFullRescan) {
    const char* pieces[] = {"styVolt", "styBeep", "(",  ")",        "#",          " # c", "\r\n",
                            "\n",      "\r",      "$v", "12.5",     "if",         "fi",   " ",
                            "and",     "x",       "!",  "\xC3\xA4", "styVoltMax", "_"};
    std::mt19937 random(20261214);
    editor->SetText("styVolt(1)\r\n# comment\r\n$x = 2\r\n");
    editor->Colourise(0, -1);
    for (int step = 0; step < 400; ++step) {
        const int length = editor->GetLength();
        if (length > 0 && random() % 3 == 0) {
            const int from = static_cast<int>(random() % length);
            const int count = 1 + static_cast<int>(random() % std::min(6, length - from));
            editor->DeleteRange(from, count);
        } else {
            const char* piece = pieces[random() % (sizeof pieces / sizeof *pieces)];
            editor->InsertText(length ? static_cast<int>(random() % (length + 1)) : 0,
                               wxString::FromUTF8(piece));
        }
        const int oldEnd = editor->GetEndStyled();
        LastTipPositionOf(frame) = -1;
        RequestStyling();

        const wxCharBuffer text = editor->GetTextRaw();
        std::string expected;
        int expectedTip = -1;
        // Other tests of this program may have made more names known; only the names
        // of this window's database have a tip.
        StyleScriptText(
            std::string_view(text.data(), text.length()), expected,
            [&](size_t end, const char* name) {
                if (static_cast<int>(end) == oldEnd + 1 && std::string(name).rfind("sty", 0) == 0)
                    expectedTip = oldEnd;
            });
        ASSERT_EQ(static_cast<int>(expected.size()), editor->GetLength());
        for (int pos = 0; pos < editor->GetLength(); ++pos)
            ASSERT_EQ(StyleAt(pos), expected[pos]) << "step " << step << " position " << pos;
        ASSERT_EQ(LastTipPositionOf(frame), expectedTip) << "step " << step;
    }
}

TEST_F(EditorStylingTest, MarginsFollowTheEditorSettings) {
    Settings().showLineNumbers = false;
    Settings().tabWidth = 4;
    frame->ApplyEditorSettings();
    EXPECT_EQ(editor->GetMarginWidth(1), 0);
    EXPECT_EQ(PaneOf(frame)->GetMarginWidth(1), 0);
    EXPECT_EQ(editor->GetTabWidth(), 4);
    Settings().showLineNumbers = true;
    frame->ApplyEditorSettings();
    EXPECT_EQ(editor->GetMarginWidth(1), 20);
    EXPECT_EQ(PaneOf(frame)->GetMarginWidth(1), 20);
    EXPECT_EQ(editor->GetMarginType(1), wxSTC_MARGIN_NUMBER);
}

// The line numbers are the desktop's plain text in its button colours, readable on
// light and dark themes (the tests run once more under a dark one) and never taken
// over from the script's bold styles.
TEST_F(EditorStylingTest, LineNumbersArePlainReadableText) {
    const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    EXPECT_FALSE(editor->StyleGetBold(wxSTC_STYLE_LINENUMBER));
    EXPECT_FALSE(editor->StyleGetItalic(wxSTC_STYLE_LINENUMBER));
    EXPECT_EQ(editor->StyleGetSize(wxSTC_STYLE_LINENUMBER), gui.GetPointSize());
    EXPECT_EQ(editor->StyleGetFaceName(wxSTC_STYLE_LINENUMBER), gui.GetFaceName());
    const wxColour back = editor->StyleGetBackground(wxSTC_STYLE_LINENUMBER);
    const wxColour fore = editor->StyleGetForeground(wxSTC_STYLE_LINENUMBER);
    EXPECT_EQ(back, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    EXPECT_GE(ContrastRatio(back, fore), 4.5)
        << back.GetAsString(wxC2S_HTML_SYNTAX) << " / " << fore.GetAsString(wxC2S_HTML_SYNTAX);
}

TEST(ReadableColoursTest, KeepsAReadableColourAndReplacesAnUnreadableOne) {
    const wxColour black(0, 0, 0), white(255, 255, 255), dark(0x33, 0x33, 0x33);
    EXPECT_NEAR(ContrastRatio(black, white), 21.0, 0.01);
    EXPECT_NEAR(ContrastRatio(dark, dark), 1.0, 0.01);
    EXPECT_NEAR(ContrastRatio(black, dark), ContrastRatio(dark, black), 1e-9);
    const struct {
        wxColour background, preferred, expected;
    } cases[] = {
        {white, black, black},  // readable: kept
        {dark, wxColour(0xee, 0xee, 0xee), wxColour(0xee, 0xee, 0xee)},
        {dark, black, white},  // 1.7 : 1 on a dark theme
        {wxColour(0xf0, 0xf0, 0xf0), wxColour(0xc0, 0xc0, 0xc0), black},
        {wxColour(0x77, 0x77, 0x77), wxColour(0x70, 0x70, 0x70), black},  // the better one
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadableOn(c.background, c.preferred), c.expected)
            << c.background.GetAsString(wxC2S_HTML_SYNTAX) << " "
            << c.preferred.GetAsString(wxC2S_HTML_SYNTAX);
}

// Two digits fit the margin's 20 pixels; a longer script widens it so that no line
// number loses its first digits, and a short one gets the 20 pixels back.
TEST_F(EditorStylingTest, LineNumberMarginHoldsTheLastLineNumber) {
    wxString lines;
    for (int i = 0; i < 1200; ++i)
        lines << "urms\n";
    editor->SetText(lines);
    editor->Colourise(0, -1);
    EXPECT_GE(editor->GetMarginWidth(1), editor->TextWidth(wxSTC_STYLE_LINENUMBER, "1201"));
    editor->SetText("urms\n");
    editor->Colourise(0, -1);
    EXPECT_EQ(editor->GetMarginWidth(1), 20);
    Settings().showLineNumbers = false;
    frame->ApplyEditorSettings();
    editor->SetText(lines);
    editor->Colourise(0, -1);
    EXPECT_EQ(editor->GetMarginWidth(1), 0) << "switched-off line numbers stay off";
}

// The margin must show "1980" whole, not "80", whatever the user did last: confirmed
// Program Setup (which puts the margin back to its usual width), or zoomed in with
// Ctrl and the wheel or the keypad's plus key.
TEST_F(EditorStylingTest, LineNumberMarginFitsAfterProgramSetupAndZooming) {
    std::filesystem::create_directory(dir->File("ports"));
    ScopedPortDir ports(dir->File("ports"));
    PtyPeer instrument(ports.Port("com1"));  // answers nothing: OK connects, then gives up
    wxString lines;
    for (int i = 0; i < 2000; ++i)
        lines << "urms\r\n";
    editor->SetText(lines);
    editor->Colourise(0, -1);
    // The control leaves 3 pixels right of a number.
    auto fits = [&] {
        return editor->GetMarginWidth(1) >= editor->TextWidth(wxSTC_STYLE_LINENUMBER, "1980") + 3;
    };
    ASSERT_TRUE(fits());

    frame->Raise();
    PumpEvents();
    wxUIActionSimulator user;
    auto clickOn = [&](wxWindow* window) {
        user.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(12, 12));
        PumpEvents();
        user.MouseClick();
        PumpEvents();
    };
    ModalScript setup({[&](wxDialog* dialog) { clickOn(dialog->FindWindow(wxID_OK)); }});
    clickOn(ToolBarOf(frame)->FindWindow(ID_PROGRAM_SETUP));
    for (int i = 0; i < 400 && (ShownModalDialog() || PaneOf(frame)->GetText().empty()); ++i)
        PumpEvents();
    ASSERT_EQ(setup.StepsPlayed(), 1u);
    ASSERT_FALSE(setup.Aborted());
    EXPECT_TRUE(fits()) << "after Program Setup: " << editor->GetMarginWidth(1);

    // Zooming in with Ctrl and the wheel over the text.
    const int zoom = editor->GetZoom();
    user.MouseMove(editor->GetScreenRect().GetPosition() + wxPoint(120, 60));
    PumpEvents();
    user.KeyDown(WXK_CONTROL);
    PumpEvents();
    ASSERT_TRUE(TurnWheel(3));
    PumpEvents();
    user.KeyUp(WXK_CONTROL);
    PumpEvents();
    ASSERT_GT(editor->GetZoom(), zoom) << "the wheel zoomed in";
    EXPECT_TRUE(fits()) << "after the wheel: " << editor->GetMarginWidth(1) << " at zoom "
                        << editor->GetZoom();

    // And further with the keypad's plus key.
    const int wheelZoom = editor->GetZoom();
    clickOn(editor);  // the keys go where the user clicked
    for (int i = 0; i < 3; ++i) {
        user.Char(WXK_NUMPAD_ADD, wxMOD_CONTROL);
        PumpEvents();
    }
    ASSERT_GT(editor->GetZoom(), wheelZoom) << "the keypad zoomed in";
    EXPECT_TRUE(fits()) << "after the keypad: " << editor->GetMarginWidth(1) << " at zoom "
                        << editor->GetZoom();
    SaveScreenshot(frame, "line-numbers-zoomed");
}

// The picture of the README, with the commands of the command reference the program
// ships and the last letter of one typed by the user.
TEST_F(MainFrameTest, ScreenshotWithTip) {
    CreateFrame();
    wxStyledTextCtrl* editor = EditorOf(frame);
    editor->SetText(
        "# Warn while the mains voltage runs high\r\nmmreset\r\n$n = 0\r\nif $n < 10 and "
        "$run\r\n  $u = urmsmax(1) * 1.5\r\n  beep(300)\r\n  wait(500)\r\nfi\r\nintstart\r\n$u = "
        "urm");
    editor->GotoPos(editor->GetLength());
    frame->AppendState("script transfer successfull\n");
    frame->AppendState("!\"No connection!\"\n");
    frame->Raise();
    PumpEvents();
    wxUIActionSimulator user;
    user.Char('s');
    PumpEvents();
    ASSERT_TRUE(editor->CallTipActive());
    EXPECT_EQ(LastTipTextOf(frame).BeforeFirst('\n'),
              "True RMS voltage (AC+DC) of a channel, in V");
    EXPECT_FALSE(SaveScreenshot(frame, "editor-tip").empty());
}
