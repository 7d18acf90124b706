/*
 * Tests the main window's state pane: how it is set up, how appended messages are coloured, where
 * new text goes, what Clear State does, and whether colours hold over many messages. Each test
 * gets a fresh frame from SetUp. Styles are read only after RequestStyling has the pane colour
 * everything from its styled end, as it would when a message arrives.
 */
#include <gtest/gtest.h>

#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "window/command_ids.h"
#include "window/main_frame.h"

class StatePaneTest : public MainFrameTest {
  protected:
    // The base SetUp must run before CreateFrame, so each test starts from the pane as the window
    // builds it.
    void SetUp() override {
        MainFrameTest::SetUp();
        CreateFrame();
        pane = PaneOf(frame);
    }
    // The pane's styles, one byte per position, after the control asked for styling
    // from its styled end on, as it does when a message arrives.
    void RequestStyling() { pane->Colourise(pane->GetEndStyled(), -1); }
    std::string Styles() {
        RequestStyling();
        std::string styles;
        for (int pos = 0; pos < pane->GetLength(); ++pos)
            styles += static_cast<char>(pane->GetStyleAt(pos));
        return styles;
    }
    wxStyledTextCtrl* pane = nullptr;
};

// Style 1 is the green of plain messages and style 10 the red of errors.
TEST_F(StatePaneTest, IsSetUpReadOnlyWithTwoStyles) {
    EXPECT_TRUE(pane->GetReadOnly());
    EXPECT_EQ(pane->GetLexer(), wxSTC_LEX_CONTAINER);
    EXPECT_EQ(pane->GetMarginWidth(1), 20);
    EXPECT_EQ(pane->StyleGetForeground(1), wxColour(0x00, 0x7f, 0x00));
    EXPECT_EQ(pane->StyleGetForeground(10), wxColour(0xff, 0x00, 0x00));
    EXPECT_FALSE(pane->GetUseHorizontalScrollBar());
}

TEST_F(StatePaneTest, ErrorRunsAreRedToTheLineEnd) {
    // g and r are one-byte strings holding style 1 and style 10, so the expected styles are built
    // by concatenation. For "ab!cd\n" that gives g g r r r g: red starts at '!' and the line feed
    // turns green again. The second '!' inside "No connection!" changes nothing, since the run is
    // already red.
    const std::string g(1, 1), r(1, 10);
    const struct {
        std::vector<const char*> messages;
        std::string styles;
    } cases[] = {
        {{"!\"No connection!\"\n"}, std::string(17, 10) + g},
        {{"ok\n"}, g + g + g},
        {{"ab!cd\n"}, g + g + r + r + r + g},
        // an error without its line feed runs on into the next message
        {{"!x", "ok\n", "y\n"}, r + r + r + r + g + g + g},
    };
    for (const auto& c : cases) {
        // Clearing before each case makes every case's styles start at position 0.
        wxCommandEvent clear(wxEVT_MENU, ID_CLEAR_STATE);
        frame->ProcessWindowEvent(clear);
        for (const char* m : c.messages)
            frame->AppendState(m);
        EXPECT_EQ(Styles(), c.styles) << c.messages[0];
        EXPECT_TRUE(pane->GetReadOnly());
    }
}

TEST_F(StatePaneTest, MessagesGoToTheEndWhereverTheUserClicked) {
    frame->AppendState("first\n");
    frame->AppendState("second\n");
    pane->GotoPos(2);  // the user clicked into the first line
    frame->AppendState("!third\n");
    RequestStyling();
    EXPECT_EQ(pane->GetText(), "first\nsecond\n!third\n");
    EXPECT_EQ(pane->GetCurrentPos(), pane->GetLength());
    // Position 13 is the '!' of the third message, which must come out red even though the caret
    // was elsewhere.
    EXPECT_EQ(pane->GetStyleAt(static_cast<int>(std::string("first\nsecond\n").size())), 10);
}

TEST_F(StatePaneTest, ClearStateEmptiesThePaneAndTheUserCannotType) {
    SendCommand(ID_CLEAR_STATE);
    EXPECT_EQ(pane->GetLength(), 0);
    frame->AppendState("one\n");
    pane->AddText("typed");  // refused: read-only
    EXPECT_EQ(pane->GetText(), "one\n");
    SendCommand(ID_CLEAR_STATE);
    EXPECT_EQ(pane->GetLength(), 0);
    frame->AppendState("two\n");
    EXPECT_EQ(pane->GetText(), "two\n");
}

TEST_F(StatePaneTest, ManyMessagesKeepTheirColours) {
    std::string expected;
    for (int i = 0; i < 300; ++i) {
        const bool error = i % 7 == 0;
        const std::string line =
            error ? "!failed " + std::to_string(i) + "\n" : "line " + std::to_string(i) + "\n";
        frame->AppendState(wxString::FromUTF8(line));
        RequestStyling();
        for (size_t k = 0; k < line.size(); ++k)
            expected += static_cast<char>(error && k + 1 < line.size() ? 10 : 1);
    }
    EXPECT_EQ(Styles(), expected);
    EXPECT_GT(pane->GetFirstVisibleLine(), 200) << "the pane scrolls to the newest message";
}
