#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/gtk/print.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/module.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/stc/stc.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>

#include "printing/page_layout.h"
#include "printing/script_printout.h"
#include "support/expect_dialog.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "support/message_box_expectation.h"
#include "support/program_run.h"
#include "window/command_ids.h"
#include "window/main_frame.h"

namespace {

constexpr int kScriptLines = 1000;

// Line `line` (from 1) of the test script: its number is a shuffle of the line number,
// so that a text can only be told apart from the others by what it says.
std::string LineText(int line) {
    return wxString::Format("volt %05d", (line * 7919) % 100003).ToStdString();
}

wxString DistinctLines(int count) {
    wxString text;
    for (int line = 1; line <= count; ++line)
        text += LineText(line) + (line < count ? "\r\n" : "");
    return text;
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

std::string ShotsDir() {
    const char* dir = std::getenv("ORVEX_SHOTS_DIR");
    return dir ? dir : ORVEX_PROGRAM_DIR;
}

// The rows of text of each printed page, as a reader sees them: a row is what stands
// on one height of the page, from left to right.
using PrintedPages = std::vector<std::vector<std::string>>;

// Checks that every row of `printed` is one script line, its number in the margin and
// its text beside it, that every line is printed exactly once, and that page by page the
// lines are those of `expected`.
void ExpectLinesBesideTheirNumbers(const PrintedPages& printed,
                                   const std::vector<PageLines>& expected) {
    ASSERT_EQ(printed.size(), expected.size()) << "pages";
    const std::regex row(R"(^\s*(\d+)\s+(volt \d{5})\s*$)");
    std::vector<int> seen(kScriptLines + 1, 0);
    for (size_t page = 0; page < printed.size(); ++page) {
        std::vector<int> numbers;
        for (const std::string& text : printed[page]) {
            std::smatch parts;
            ASSERT_TRUE(std::regex_match(text, parts, row))
                << "page " << page + 1 << ": \"" << text << "\"";
            const int line = std::stoi(parts[1]);
            ASSERT_TRUE(line >= 1 && line <= kScriptLines) << text;
            EXPECT_EQ(parts[2].str(), LineText(line)) << "page " << page + 1;
            ++seen[line];
            numbers.push_back(line);
        }
        std::vector<int> wanted;
        for (int line = expected[page].first; line < expected[page].end; ++line)
            wanted.push_back(line + 1);
        EXPECT_EQ(numbers, wanted) << "the lines of page " << page + 1;
    }
    for (int line = 1; line <= kScriptLines; ++line)
        ASSERT_EQ(seen[line], 1) << "line " << line;
}

// The rows of a PDF file as `pdftotext -layout` lays them out, page by page.
PrintedPages PdfRows(const std::string& pdf) {
    const ProgramRun run = RunProgram({"pdftotext", "-layout", pdf, "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    PrintedPages pages(1);
    std::istringstream text(run.out);
    for (std::string row; std::getline(text, row);) {
        for (size_t feed; (feed = row.find('\f')) != std::string::npos;) {
            pages.emplace_back();
            row.erase(feed, 1);
        }
        if (row.find_first_not_of(' ') != std::string::npos)
            pages.back().push_back(row);
    }
    while (!pages.empty() && pages.back().empty())
        pages.pop_back();
    return pages;
}

int PdfPageCount(const std::string& pdf) {
    const ProgramRun run = RunProgram({"pdfinfo", pdf});
    EXPECT_EQ(run.status, 0) << run.err;
    std::smatch pages;
    return std::regex_search(run.out, pages, std::regex(R"(\nPages:\s+(\d+))"))
               ? std::stoi(pages[1])
               : -1;
}

// The rows of a file of the toolkit's PostScript printer: each text is shown at the
// point of the "moveto" before it; texts at about one height make one row, in their order.
PrintedPages PostScriptRows(const std::string& bytes) {
    const std::regex text(
        R"(\n[0-9.-]+ ([0-9.-]+) moveto\n[0-9. ]+setrgbcolor\n\((.*)\) \(\\n\) strsplit)");
    PrintedPages pages;
    size_t from = bytes.find("%%Page: ");
    while (from != std::string::npos) {
        const size_t next = bytes.find("%%Page: ", from + 1);
        const std::string page = bytes.substr(from, next - from);
        std::vector<std::pair<double, std::string>> rows;  // from the top of the page down
        for (auto it = std::sregex_iterator(page.begin(), page.end(), text);
             it != std::sregex_iterator(); ++it) {
            const double y = std::stod((*it)[1]);
            // Texts of other fonts stand a little higher or lower on one row.
            if (rows.empty() || std::abs(rows.back().first - y) > 3)
                rows.emplace_back(y, "");
            rows.back().second += (*it)[2].str();
        }
        pages.emplace_back();
        for (const auto& row : rows)
            pages.back().push_back(row.second);
        from = next;
    }
    return pages;
}

// The GTK print operation of the toolkit's own printer, the one its print dialog runs,
// with the pages exported into a PDF file: GTK offers its file printer only in the dialog.
// GTK's functions are looked up in the running program, which links GTK only through
// the toolkit.
class GtkPdfExport {
  public:
    // Makes the toolkit print through GTK again, as it does at start-up; a test before
    // may have switched it to the PostScript printer.
    static void UseGtkPrinting() {
        auto* module = static_cast<wxModule*>(wxCreateDynamicObject("wxGtkPrintModule"));
        ASSERT_NE(module, nullptr);
        module->Init();
        delete module;
    }

    // Prints `printout` with `data` into `pdf`; false when GTK reports a failure.
    static bool Print(wxPrintout* printout, const wxPrintData& data, const std::string& pdf) {
        wxPrintDialogData dialogData(data);
        wxGtkPrinter printer(&dialogData);
        auto* native = dynamic_cast<wxGtkPrintNativeData*>(
            printer.GetPrintDialogData().GetPrintData().GetNativeData());
        if (!native)
            return false;
        printer.GetPrintDialogData().GetPrintData().ConvertToNative();
        GtkPrintOperation* operation = Gtk<GtkPrintOperation* (*)()>("gtk_print_operation_new")();
        native->SetPrintJob(operation);
        GtkPrintSettings* settings = native->GetPrintConfig();
        Gtk<void (*)(GtkPrintOperation*, GtkPrintSettings*)>(
            "gtk_print_operation_set_print_settings")(operation, settings);
        // The paper and its orientation, as the dialog hands them to the operation.
        void* setup = Gtk<void* (*)()>("gtk_page_setup_new")();
        void* paper =
            Gtk<void* (*)(GtkPrintSettings*)>("gtk_print_settings_get_paper_size")(settings);
        Gtk<void (*)(void*, void*)>("gtk_page_setup_set_paper_size_and_default_margins")(setup,
                                                                                         paper);
        Gtk<void (*)(void*)>("gtk_paper_size_free")(paper);
        Gtk<void (*)(void*, int)>("gtk_page_setup_set_orientation")(
            setup, Gtk<int (*)(GtkPrintSettings*)>("gtk_print_settings_get_orientation")(settings));
        Gtk<void (*)(GtkPrintOperation*, void*)>("gtk_print_operation_set_default_page_setup")(
            operation, setup);
        Gtk<void (*)(void*)>("g_object_unref")(setup);
        Gtk<void (*)(GtkPrintOperation*, const char*)>("gtk_print_operation_set_export_filename")(
            operation, pdf.c_str());
        Job job{&printer, printout};
        const auto connect = Gtk<unsigned long (*)(void*, const char*, void*, void*, void*, int)>(
            "g_signal_connect_data");
        connect(operation, "begin-print", reinterpret_cast<void*>(&Begin), &job, nullptr, 0);
        connect(operation, "draw-page", reinterpret_cast<void*>(&Draw), &job, nullptr, 0);
        connect(operation, "end-print", reinterpret_cast<void*>(&End), &job, nullptr, 0);
        void* error = nullptr;
        constexpr int exportAction = 3;
        constexpr int applied = 1;
        const int result = Gtk<int (*)(GtkPrintOperation*, int, void*, void**)>(
            "gtk_print_operation_run")(operation, exportAction, nullptr, &error);
        native->SetPrintJob(nullptr);
        Gtk<void (*)(void*)>("g_object_unref")(operation);
        return result == applied;
    }

  private:
    struct Job {
        wxGtkPrinter* printer;
        wxPrintout* printout;
    };

    template <typename Function>
    static Function Gtk(const char* name) {
        auto function = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
        if (!function)
            ADD_FAILURE() << "no " << name;
        return function;
    }

    static void Begin(GtkPrintOperation* operation, GtkPrintContext* context, void* job) {
        auto* printing = static_cast<Job*>(job);
        printing->printer->BeginPrint(printing->printout, operation, context);
    }
    static void Draw(GtkPrintOperation* operation, GtkPrintContext* context, int page, void* job) {
        auto* printing = static_cast<Job*>(job);
        printing->printer->DrawPage(printing->printout, operation, context, page);
    }
    static void End(GtkPrintOperation*, GtkPrintContext*, void* job) {
        static_cast<Job*>(job)->printout->OnEndPrinting();
    }
};

// Draws page `page` of a preview's printout into a bitmap `width` pixels wide, as the
// preview draws its pages, and checks the picture: every row of text has the line's
// number in the margin beside it, one row for each line of the page.
void ExpectNumbersBesideLinesInPicture(ScriptPrintout* printout, int page, int width) {
    int pageWidth = 0;
    int pageHeight = 0;
    printout->GetPageSizePixels(&pageWidth, &pageHeight);
    ASSERT_GT(pageWidth, 0);
    wxBitmap bitmap(width, width * pageHeight / pageWidth);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout->SetDC(&dc);
        ASSERT_TRUE(printout->OnPrintPage(page));
        printout->SetDC(nullptr);
    }
    const wxImage image = bitmap.ConvertToImage();
    const auto ink = [&](int x, int y) {
        return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 160;
    };
    // The numbers stand right-aligned in a column of their own, the texts start after a gap.
    std::vector<bool> inkedColumn(image.GetWidth(), false);
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = 0; y < image.GetHeight() && !inkedColumn[x]; ++y)
            inkedColumn[x] = ink(x, y);
    int split = 0;
    while (split < image.GetWidth() && !inkedColumn[split])
        ++split;
    // Digits stand closer together than the numbers stand to the texts.
    const int gap = image.GetWidth() / 200;
    for (int blank = 0; split < image.GetWidth() && blank < gap; ++split)
        blank = inkedColumn[split] ? 0 : blank + 1;
    split -= gap;
    ASSERT_LT(split, image.GetWidth() / 3) << "a column of numbers in the margin";
    int rows = 0;
    for (int y = 0; y < image.GetHeight();) {
        const auto textInRow = [&](int row) {
            for (int x = split; x < image.GetWidth(); ++x)
                if (ink(x, row))
                    return true;
            return false;
        };
        if (!textInRow(y)) {
            ++y;
            continue;
        }
        bool numbered = false;
        for (; y < image.GetHeight() && textInRow(y); ++y)
            for (int x = 0; x < split && !numbered; ++x)
                numbered = ink(x, y);
        ++rows;
        EXPECT_TRUE(numbered) << "row " << rows << " of page " << page << " has no number";
    }
    EXPECT_EQ(rows, printout->lastPageLines.end - printout->lastPageLines.first);
}

}  // namespace

class PrintTest : public MainFrameTest {
  protected:
    // Shows each page the preview reports, as its page buttons would, and returns the
    // lines each page showed.
    std::vector<PageLines> PreviewPages(wxPrintPreviewBase* preview) {
        std::vector<PageLines> pages;
        if (!preview) {
            ADD_FAILURE() << "no preview";
            return pages;
        }
        auto* printout = static_cast<ScriptPrintout*>(preview->GetPrintout());
        for (int page = 1; page <= preview->GetMaxPage(); ++page) {
            EXPECT_TRUE(preview->SetCurrentPage(page));
            PumpEvents();  // the page is drawn when the preview paints it
            pages.push_back(printout->lastPageLines);
        }
        return pages;
    }

    void ExpectEveryLineOnExactlyOnePage(wxPrintPreviewBase* preview, int lineCount) {
        ASSERT_NE(preview, nullptr);
        auto* printout = static_cast<ScriptPrintout*>(preview->GetPrintout());
        const std::vector<PageLines> pages = PreviewPages(preview);
        std::vector<int> seen(lineCount, 0);
        for (const PageLines& page : pages)
            for (int line = page.first; line < page.end; ++line)
                ++seen[line];
        for (int line = 0; line < lineCount; ++line)
            ASSERT_EQ(seen[line], 1) << "line " << line + 1 << " of " << pages.size() << " pages, "
                                     << printout->linesPerPage << " lines a page";
        EXPECT_FALSE(printout->HasPage(static_cast<int>(pages.size()) + 1));
        EXPECT_GT(printout->lastPageLines.end, printout->lastPageLines.first) << "no empty page";
    }

    void TearDown() override {
        if (wxPreviewFrame* preview = FindPreviewFrame()) {
            preview->Close();
            PumpEvents();
        }
        MainFrameTest::TearDown();
    }
};

TEST_F(PrintTest, PreviewShowsEveryLineOnExactlyOnePage) {
    CreateFrame();
    EditorOf(frame)->SetText(DistinctLines(kScriptLines));
    // File > Pageview from the keyboard: the menu's mnemonics.
    frame->Raise();
    wxUIActionSimulator sim;
    sim.MouseMove(EditorOf(frame)->GetScreenRect().GetPosition() + wxPoint(40, 40));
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

    ExpectEveryLineOnExactlyOnePage(preview, kScriptLines);
    for (int zoom : {200, 35}) {
        SCOPED_TRACE(zoom);
        preview->SetZoom(zoom);
        ExpectEveryLineOnExactlyOnePage(preview, kScriptLines);
    }
    preview->SetCurrentPage(1);
    SaveScreenshot(window, "print-preview-whole-page");  // at 35 %
    // The page as the preview draws it, at two sizes: the numbers beside their lines.
    auto* printout = static_cast<ScriptPrintout*>(preview->GetPrintout());
    for (int width : {800, 1600})
        ExpectNumbersBesideLinesInPicture(printout, 2, width);
    preview->SetZoom(100);
    window->Close();  // as its Close button does
    PumpEvents();
    EXPECT_EQ(FindPreviewFrame(), nullptr);
    EXPECT_TRUE(frame->IsEnabled()) << "the main window is usable again";

    // Large editor lines leave fewer than 50 lines to a page: the page count must
    // still cover the whole script.
    EditorOf(frame)->SetZoom(12);
    PumpEvents();
    ASSERT_TRUE(frame->PreviewScript());
    PumpEvents();
    ExpectEveryLineOnExactlyOnePage(PreviewOf(FindPreviewFrame()), kScriptLines);
}

// What the print dialog does when the user prints to a PDF file: the pages come out of
// GTK's print operation on its own drawing surface, at the resolution of the chosen
// printer. They are the preview's pages, with each line number beside its line.
TEST_F(PrintTest, PdfFromTheNativePrinterHasThePreviewsPages) {
    GtkPdfExport::UseGtkPrinting();
    CreateFrame();
    EditorOf(frame)->SetText(DistinctLines(kScriptLines));
    ASSERT_TRUE(frame->PreviewScript());
    PumpEvents();
    wxPrintPreviewBase* preview = PreviewOf(FindPreviewFrame());
    ASSERT_NE(preview, nullptr);
    const std::vector<PageLines> previewed = PreviewPages(preview);
    ASSERT_GT(previewed.size(), 1u);

    // GTK's own resolution for a file, and a fine printer's.
    for (int resolution : {0, 1200}) {
        SCOPED_TRACE(resolution);
        wxPrintData data = PrintSettingsOf(frame);
        data.SetOrientation(wxPORTRAIT);
        data.SetPaperId(wxPAPER_A4);
        if (resolution)
            data.SetQuality(resolution);
        const std::string pdf =
            dir->File(wxString::Format("script-%d.pdf", resolution).ToStdString());
        ScriptPrintout printout(EditorOf(frame), wxEmptyString, values.debugEnabled);
        ASSERT_TRUE(GtkPdfExport::Print(&printout, data, pdf));
        EXPECT_EQ(PdfPageCount(pdf), static_cast<int>(previewed.size()));
        EXPECT_NE(RunProgram({"pdfinfo", pdf}).out.find("(A4)"), std::string::npos);
        ExpectLinesBesideTheirNumbers(PdfRows(pdf), previewed);
        if (!resolution) {
            const ProgramRun shot =
                RunProgram({"pdftoppm", "-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile",
                            pdf, ShotsDir() + "/printed-page"});
            EXPECT_EQ(shot.status, 0) << shot.err;
        }
    }
}

// The words of `text`, each once, in their order.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// A line wider than the paper goes on in further rows under its one number, so every
// character of it is on paper, and the empty line after the last line end gets no number.
TEST_F(PrintTest, LongLineWrapsUnderItsOneNumber) {
    GtkPdfExport::UseGtkPrinting();
    CreateFrame();
    std::string longLine;
    for (int word = 1; word <= 43; ++word)
        longLine += wxString::Format("word%02d ", word).ToStdString();
    ASSERT_GE(longLine.size(), 300u);
    const std::string script = "volt 1\r\n" + longLine + "\r\namp 2\r\n";
    EditorOf(frame)->SetText(script);
    wxPrintData data = PrintSettingsOf(frame);
    data.SetOrientation(wxPORTRAIT);
    data.SetPaperId(wxPAPER_A4);
    const std::string pdf = dir->File("wrapped.pdf");
    ScriptPrintout printout(EditorOf(frame), wxEmptyString, values.debugEnabled);
    ASSERT_TRUE(GtkPdfExport::Print(&printout, data, pdf));

    const PrintedPages pages = PdfRows(pdf);
    ASSERT_EQ(pages.size(), 1u);
    const std::regex numbered(R"(^\s*(\d+)\s+(\S.*)$)");
    std::vector<int> numbers;
    std::string text;
    for (const std::string& row : pages[0]) {
        std::smatch parts;
        if (std::regex_match(row, parts, numbered)) {
            numbers.push_back(std::stoi(parts[1]));
            text += parts[2].str() + " ";
        } else {
            text += row + " ";
        }
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3})) << "one number a line, none for the empty last";
    EXPECT_GE(pages[0].size(), 5u) << "the long line takes three rows or more";
    EXPECT_EQ(Words(text), Words(script)) << text;

    // The preview cuts the same page.
    ASSERT_TRUE(frame->PreviewScript());
    PumpEvents();
    wxPrintPreviewBase* preview = PreviewOf(FindPreviewFrame());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetMaxPage(), 1);
    const std::vector<PageLines> previewed = PreviewPages(preview);
    ASSERT_EQ(previewed.size(), 1u);
    EXPECT_EQ(previewed[0].first, 0);
    EXPECT_EQ(previewed[0].end, 3);

    const ProgramRun shot = RunProgram({"pdftoppm", "-png", "-r", "80", "-f", "1", "-l", "1", "-x",
                                        "0", "-y", "0", "-W", "661", "-H", "150", "-singlefile",
                                        pdf, ShotsDir() + "/printed-wrapped-line"});
    EXPECT_EQ(shot.status, 0) << shot.err;
}

// The native print operation waits for a printer even without its dialog; the
// toolkit's PostScript printer writes the same pages into a file. The factory stays
// swapped for the rest of this test process.
TEST_F(PrintTest, CtrlPPrintsEveryLineIntoTheFile) {
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    values.showPrintDialog = false;
    values.debugEnabled = true;
    CreateFrame();
    EditorOf(frame)->SetText(DistinctLines(kScriptLines));
    const std::string postscript = dir->File("script.ps");
    PrintSettingsOf(frame).SetPrintMode(wxPRINT_MODE_FILE);
    PrintSettingsOf(frame).SetFilename(postscript);
    PrintSettingsOf(frame).SetOrientation(wxLANDSCAPE);
    PrintSettingsOf(frame).SetNoCopies(2);

    frame->Raise();
    PumpEvents();
    wxUIActionSimulator sim;
    sim.MouseMove(EditorOf(frame)->GetScreenRect().GetPosition() + wxPoint(40, 40));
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
    // Each page laid out says how many lines it holds; they follow one another.
    std::vector<PageLines> pages;
    const std::regex perPage("l:(\\d+)\n");
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), perPage);
         it != std::sregex_iterator(); ++it) {
        const int first = pages.empty() ? 0 : pages.back().end;
        pages.push_back({first, first + std::stoi((*it)[1])});
    }
    ASSERT_FALSE(pages.empty()) << trace;
    EXPECT_EQ(pages.back().end, kScriptLines) << trace;
    EXPECT_EQ(printedPages, static_cast<int>(pages.size())) << trace;
    EXPECT_EQ(CountMatches(trace, std::regex("Scale:[0-9.]+ [0-9.]+\n")), printedPages);
    ExpectLinesBesideTheirNumbers(PostScriptRows(bytes), pages);
    // ... and on the paper: every text starts inside the A4 page (842 points high,
    // measured from the bottom edge), above a bottom margin.
    const std::regex textStart("\n([0-9.-]+) ([0-9.-]+) moveto\n[0-9. ]+setrgbcolor\n\\(");
    int texts = 0;
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), textStart);
         it != std::sregex_iterator(); ++it, ++texts) {
        const double y = std::stod((*it)[2]);
        ASSERT_TRUE(y > 5 && y < 842) << "text at " << (*it)[1] << " " << y;
    }
    EXPECT_GE(texts, 2 * kScriptLines);  // each line's number in the margin and its text
    EXPECT_EQ(PrintSettingsOf(frame).GetOrientation(), wxPORTRAIT);
    EXPECT_EQ(PrintSettingsOf(frame).GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(PrintSettingsOf(frame).GetNoCopies(), 2) << "the dialog's choices carry over";
    EXPECT_EQ(PrintSettingsOf(frame).GetFilename(), postscript);
}

TEST_F(PrintTest, PrinterFailureIsReported) {
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    values.showPrintDialog = false;
    CreateFrame();
    EditorOf(frame)->SetText("volt");
    PrintSettingsOf(frame).SetPrintMode(wxPRINT_MODE_FILE);
    PrintSettingsOf(frame).SetFilename(dir->File("no such folder/script.ps"));
    bool printed = true;
    SeenMessageBox box;
    wxLogNull toolkitReasonNotShown;  // the toolkit logs why, in a window of its own
    wxTEST_DIALOG(printed = frame->PrintScript(), ExpectMessageBox(box));
    EXPECT_FALSE(printed);
    EXPECT_EQ(box.caption, "Printing");
    EXPECT_EQ(box.message,
              "There was a problem with printing.\nPerhaps your current printer is not correctly "
              "setup?");
    EXPECT_TRUE(box.style & wxICON_ERROR);
}
