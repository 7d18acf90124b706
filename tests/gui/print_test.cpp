#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/page_layout.h"
#include "app/print_settings.h"
#include "app/script_printout.h"
#include "app/startup_values.h"
#include "support/main_frame_fixture.h"
#include "support/message_box_expectation.h"

namespace {

wxString NumberedLines(int count) {
    wxString text;
    for (int i = 1; i <= count; ++i)
        text += wxString::Format("volt %04d\r\n", i);
    return text.BeforeLast('\r');
}

// The frame the preview command opened, found among the top-level windows.
wxPreviewFrame* FindPreviewFrame() {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(window))
            return preview;
    return nullptr;
}

wxPrintPreviewBase* PreviewOf(wxPreviewFrame* frame) {
    for (wxWindow* child : frame->GetChildren())
        if (auto* bar = dynamic_cast<wxPreviewControlBar*>(child))
            return bar->GetPrintPreview();
    return nullptr;
}

int CountMatches(const std::string& text, const std::regex& pattern) {
    return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                          std::sregex_iterator()));
}

}  // namespace

class PrintTest : public MainFrameTest {
  protected:
    // Shows each page the preview reports, as its page buttons would.
    void ExpectEveryLineOnExactlyOnePage(wxPrintPreviewBase* preview, int lineCount) {
        ASSERT_NE(preview, nullptr);
        auto* printout = static_cast<ScriptPrintout*>(preview->GetPrintout());
        const int pages = preview->GetMaxPage();
        std::vector<int> seen(lineCount, 0);
        for (int page = 1; page <= pages; ++page) {
            ASSERT_TRUE(preview->SetCurrentPage(page));
            PumpEvents();  // the page is drawn when the preview paints it
            for (int line = printout->lastPageLines.first; line < printout->lastPageLines.end;
                 ++line)
                ++seen[line];
        }
        for (int line = 0; line < lineCount; ++line)
            ASSERT_EQ(seen[line], 1) << "line " << line + 1 << " of " << pages << " pages, "
                                     << printout->linesPerPage << " lines a page";
        EXPECT_FALSE(printout->HasPage(pages + 1));
        EXPECT_GT(printout->lastPageLines.end, printout->lastPageLines.first) << "no empty page";
    }

    void TearDown() override {
        showPrintDialog = true;
        debugEnabled = false;
        if (wxPreviewFrame* preview = FindPreviewFrame()) {
            preview->Close();
            PumpEvents();
        }
        MainFrameTest::TearDown();
    }
};

TEST_F(PrintTest, PreviewShowsEveryLineOnExactlyOnePage) {
    CreateFrame();
    frame->ScriptEditor->SetText(NumberedLines(1000));
    // File > Pageview from the keyboard: the menu's mnemonics.
    frame->Raise();
    wxUIActionSimulator sim;
    sim.MouseMove(frame->ScriptEditor->GetScreenRect().GetPosition() + wxPoint(40, 40));
    sim.MouseClick();
    PumpEvents();
    sim.Char('f', wxMOD_ALT);
    PumpEvents();
    sim.Char('v');
    for (int i = 0; i < 20 && !FindPreviewFrame(); ++i)
        PumpEvents();
    wxPreviewFrame* window = FindPreviewFrame();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetTitle(), "Print Preview");
    EXPECT_EQ(window->GetSize().GetHeight(), 650);  // the control bar may widen it
    EXPECT_EQ(window->GetParent(), frame);
    wxPrintPreviewBase* preview = PreviewOf(window);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetZoom(), 100);
    SaveScreenshot(window, "print-preview");

    ExpectEveryLineOnExactlyOnePage(preview, 1000);
    for (int zoom : {200, 35}) {
        SCOPED_TRACE(zoom);
        preview->SetZoom(zoom);
        ExpectEveryLineOnExactlyOnePage(preview, 1000);
    }
    preview->SetCurrentPage(1);
    SaveScreenshot(window, "print-preview-whole-page");  // at 35 %
    preview->SetZoom(100);
    window->Close();  // as its Close button does
    PumpEvents();
    EXPECT_EQ(FindPreviewFrame(), nullptr);
    EXPECT_TRUE(frame->IsEnabled()) << "the main window is usable again";

    // Large editor lines leave fewer than 50 lines to a page: the page count must
    // still cover the whole script.
    frame->ScriptEditor->SetZoom(12);
    PumpEvents();
    ASSERT_TRUE(frame->PreviewScript());
    PumpEvents();
    ExpectEveryLineOnExactlyOnePage(PreviewOf(FindPreviewFrame()), 1000);
}

// The native print operation waits for a printer even without its dialog; the
// toolkit's PostScript printer writes the same pages into a file. The factory stays
// swapped for the rest of this test process.
TEST_F(PrintTest, CtrlPPrintsEveryLineIntoTheFile) {
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    CreateFrame();
    frame->ScriptEditor->SetText(NumberedLines(1000));
    const std::string postscript = dir->File("script.ps");
    PrintSettings->SetPrintMode(wxPRINT_MODE_FILE);
    PrintSettings->SetFilename(postscript);
    PrintSettings->SetOrientation(wxLANDSCAPE);
    PrintSettings->SetNoCopies(2);
    showPrintDialog = false;
    debugEnabled = true;

    frame->Raise();
    PumpEvents();
    wxUIActionSimulator sim;
    sim.MouseMove(frame->ScriptEditor->GetScreenRect().GetPosition() + wxPoint(40, 40));
    PumpEvents();
    testing::internal::CaptureStderr();
    sim.Char('p', wxMOD_CONTROL);
    PumpEvents();
    for (int i = 0; i < 100 && !std::filesystem::exists(postscript); ++i)
        PumpEvents();
    const std::string trace = testing::internal::GetCapturedStderr();

    ASSERT_TRUE(std::filesystem::exists(postscript)) << trace;
    const std::string bytes = ReadFileBytes(postscript);
    const int printedPages = CountMatches(bytes, std::regex("%%Page: "));
    std::smatch perPage;
    ASSERT_TRUE(std::regex_search(trace, perPage, std::regex("l:(\\d+)\n"))) << trace;
    const int linesPerPage = std::stoi(perPage[1]);
    EXPECT_EQ(printedPages, PageCount(1000, linesPerPage)) << trace;
    EXPECT_EQ(CountMatches(trace, std::regex("Scale:[0-9.]+ [0-9.]+\n")), printedPages);
    // Each script line's number is drawn as one PostScript string: exactly once.
    std::map<std::string, int> drawn;
    const std::regex number("\\((\\d{4})\\)");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), number);
         it != std::sregex_iterator(); ++it)
        ++drawn[(*it)[1]];
    for (int line = 1; line <= 1000; ++line)
        ASSERT_EQ(drawn[wxString::Format("%04d", line).ToStdString()], 1) << "line " << line;
    // ... and on the paper: every text starts inside the A4 page (842 points high,
    // measured from the bottom edge), above a bottom margin.
    const std::regex textStart("\n([0-9.-]+) ([0-9.-]+) moveto\n[0-9. ]+setrgbcolor\n\\(");
    int texts = 0;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), textStart);
         it != std::sregex_iterator(); ++it, ++texts) {
        const double y = std::stod((*it)[2]);
        ASSERT_TRUE(y > 5 && y < 842) << "text at " << (*it)[1] << " " << y;
    }
    EXPECT_GE(texts, 2000);  // each line's number in the margin and its text
    EXPECT_EQ(PrintSettings->GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(PrintSettings->GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(PrintSettings->GetNoCopies(), 2) << "the dialog's choices carry over";
    EXPECT_EQ(PrintSettings->GetFilename(), postscript);
}

TEST_F(PrintTest, PrinterFailureIsReported) {
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    CreateFrame();
    frame->ScriptEditor->SetText("volt");
    PrintSettings->SetPrintMode(wxPRINT_MODE_FILE);
    PrintSettings->SetFilename(dir->File("no such folder/script.ps"));
    showPrintDialog = false;
    bool printed = true;
    SeenMessageBox box;
    wxLogNull toolkitReasonNotShown;  // the toolkit logs why, in a window of its own
    wxTEST_DIALOG(printed = frame->PrintScript(), ExpectMessageBox(box));
    EXPECT_FALSE(printed);
    EXPECT_EQ(box.caption, "Previewing");
    EXPECT_EQ(box.message,
              "There was a problem with printing.\nPerhaps your current printer is not correctly "
              "setup?");
}
