// View > Link Trace with an instrument at the end of a pseudo-terminal: the identification,
// a send and a receive as they went over the line, in text and in hex, saved, cleared.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
#include <string>

#include "link/serial_port.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "support/pty_peer.h"
#include "window/command_ids.h"
#include "window/link_trace_window.h"
#include "window/main_frame.h"

namespace {

// What the shown lines of one direction (">" written, "<" read) carried, joined: an answer
// may arrive in pieces, a line each.
std::string Carried(const std::string& shown, const std::string& direction) {
    std::string joined;
    const std::string mark = " com1 " + direction + " ";
    for (size_t at = shown.find(mark); at != std::string::npos; at = shown.find(mark, at + 1)) {
        const size_t from = at + mark.size();
        joined += shown.substr(from, shown.find('\n', from) - from);
    }
    return joined;
}

// The bytes as the trace writes them: these hold no other control byte than line feeds.
std::string Escaped(std::string bytes) {
    std::string text;
    for (char c : bytes)
        text += c == '\n' ? "\\n" : c == '\\' ? "\\\\" : std::string(1, c);
    return text;
}

class LinkTraceWindowTest : public MainFrameTest {
  protected:
    void Click(wxWindow* window) {
        ASSERT_NE(window, nullptr);
        window->GetParent()->Raise();
        PumpEvents();
        keys.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(6, 6));
        PumpEvents();
        keys.MouseClick();
        PumpEvents();
        PumpEvents();
    }
    std::string Shown(LinkTraceWindow* window) { return window->Shown().utf8_string(); }
    wxUIActionSimulator keys;
};

}  // namespace

TEST_F(LinkTraceWindowTest, ShowsAndSavesAnIdentificationASendAndAReceive) {
    std::filesystem::create_directory(dir->File("ports"));
    ScopedPortDir ports(dir->File("ports"));
    PtyPeer instrument(ports.Port("com1"));
    CreateFrame();
    instrument.Answer("*idn?\n", "X,VARO19,123,3.088\n");
    SendCommand(ID_OPEN_COM);
    ASSERT_TRUE(PortOf(frame)->IsOpen());
    const auto pane = [&] { return PaneOf(frame)->GetText().utf8_string(); };

    EditorOf(frame)->SetText("beep(1)\r\n");
    instrument.Answer("\"\n*tst? 5;*tst? 4;gtl\n", "-1;\"script ok\"\n");
    SendCommand(ID_SEND_SCRIPT);
    ASSERT_TRUE(PumpUntil([&] { return pane().find("successfull") != std::string::npos; }))
        << pane();
    EditorOf(frame)->SetSavePoint();  // the receive replaces the script without asking
    instrument.Answer("calc:form?\n", "\"wait(2)\n\"\n");
    SendCommand(ID_RECEIVE_SCRIPT);
    ASSERT_TRUE(PumpUntil([&] { return EditorOf(frame)->GetText().Contains("wait(2)"); }));

    // Opened with its keys, late: everything since the connection was opened is there.
    frame->Raise();
    EditorOf(frame)->SetFocus();
    keys.MouseMove(EditorOf(frame)->GetScreenRect().GetPosition() + wxPoint(40, 20));
    PumpEvents();
    keys.Char('t', wxMOD_CONTROL | wxMOD_SHIFT);
    PumpEvents();
    auto* window =
        dynamic_cast<LinkTraceWindow*>(wxWindow::FindWindowByName(LinkTraceWindow::kName, frame));
    ASSERT_NE(window, nullptr);
    PumpEvents();
    const std::string text = Shown(window);
    EXPECT_EQ(Carried(text, ">"), Escaped(instrument.Received())) << text;
    EXPECT_EQ(Carried(text, "<"), Escaped("X,VARO19,123,3.088\n-1;\"script ok\"\n\"wait(2)\n\"\n"));
    EXPECT_EQ(text.find(" com1 > *idn?\\n\n"), text.find(" com1 ")) << "oldest at the top";
    SaveScreenshot(window, "link-trace");

    // Bytes arriving while it is open follow at the bottom by themselves.
    instrument.Answer("*idn?\n", "X,VARO19,123,3.088\n");
    wxString message;
    frame->IdentifyInstrument(message);
    ASSERT_TRUE(PumpUntil([&] {
        return Carried(Shown(window), "<").size() > Carried(text, "<").size() + 18;
    })) << Shown(window);
    EXPECT_EQ(Carried(Shown(window), ">"), Escaped(instrument.Received()));

    Click(window->FindWindow("hex"));
    EXPECT_TRUE(static_cast<wxCheckBox*>(window->FindWindow("hex"))->GetValue());
    EXPECT_EQ(Shown(window).find(" com1 > 2A 69 64 6E 3F"), Shown(window).find(" com1 "))
        << Shown(window);
    EXPECT_EQ(Shown(window).find("idn"), std::string::npos) << "only hex pairs";

    promptAnswers = {wxString::FromUTF8(dir->File("trace.txt"))};
    Click(window->FindWindow("save"));
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompts[0].save);
    EXPECT_EQ(ReadFileBytes(dir->File("trace.txt")), Shown(window) + "\n")
        << "the file ends its last line";

    Click(window->FindWindow("clear"));
    EXPECT_EQ(Shown(window), "");
}
