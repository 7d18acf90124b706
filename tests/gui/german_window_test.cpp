// The main window of a German start, driven with real key strokes: the menus and the
// command tips speak German, the tips with the reference's German description.
#include <gtest/gtest.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/stc/stc.h>
#include <wx/uiaction.h>

#include <string>

#include "support/command_db_maker.h"
#include "support/expect_dialog.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "window/main_frame.h"

namespace {

class GermanWindowTest : public MainFrameTest {
  protected:
    void SetUp() override {
        {
            wxLogNull quiet;  // a missing system locale only leaves the toolkit's texts English
            locale.Init(wxLANGUAGE_GERMAN);
        }
        wxLocale::AddCatalogLookupPathPrefix(ORVEX_PROGRAM_DIR "/");
        ASSERT_TRUE(locale.AddCatalog("orvex")) << "de/LC_MESSAGES/orvex.mo beside the program";
        MainFrameTest::SetUp();
        values.databasePath = wxString::FromUTF8(dir->File("tvk.db"));
        WriteCommandDatabase(
            dir->File("tvk.db"),
            {{"gerVolt", "Reads the voltage",
              "gerVolt(<PC>)<br>Example: $u = gerVolt(1)<br>Example: gerVolt(2)"}},
            {{"gerVolt", "de", "Liest die Spannung",
              "gerVolt(<PC>)<br>Example: $u = gerVolt(1)<br>Spannung in V<br>Example: "
              "gerVolt(2)"}});
        CreateFrame();
    }
    // Outlives the window, which the fixture destroys in TearDown.
    wxLocale locale;
};

TEST_F(GermanWindowTest, MenusAndTypedCommandTipsSpeakGerman) {
    const char* titles[] = {"&Datei",           "&Bearbeiten",   "&Ansicht",
                            "&Synchronisation", "Einstellungen", "&Hilfe"};
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), std::size(titles));
    for (size_t i = 0; i < std::size(titles); ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), wxString::FromUTF8(titles[i]));

    wxStyledTextCtrl* editor = EditorOf(frame);
    frame->Raise();
    editor->SetFocus();
    wxUIActionSimulator keys;
    // Without a window manager the keyboard goes to the window under the pointer.
    keys.MouseMove(editor->GetScreenRect().GetPosition() + wxPoint(60, 40));
    PumpEvents();
    for (char c : std::string("$x = gerVolt")) {
        keys.Text(std::string(1, c).c_str());
        PumpEvents();
    }
    ASSERT_EQ(editor->GetText(), "$x = gerVolt");
    EXPECT_EQ(LastTipTextOf(frame).utf8_string(),
              "Liest die Spannung\ngerVolt(<PC>)\nBeispiel: $u = gerVolt(1)\nSpannung in "
              "V\nBeispiel: gerVolt(2)\n<PC> ist die Nummer des physikalischen Kanals!");
    EXPECT_TRUE(editor->CallTipActive());
    EXPECT_FALSE(SaveScreenshot(frame, "main-window-de").empty());
}

// A print system that cannot preview: what a preview without a usable printer gives.
class NoPreviewFactory : public wxNativePrintFactory {
  public:
    wxPrintPreviewBase* CreatePrintPreview(wxPrintout* preview, wxPrintout* printout,
                                           wxPrintDialogData* data) override {
        return new Unusable(preview, printout, data);
    }
    wxPrintPreviewBase* CreatePrintPreview(wxPrintout* preview, wxPrintout* printout,
                                           wxPrintData* data) override {
        wxPrintDialogData dialogData(*data);
        return new Unusable(preview, printout, &dialogData);
    }

  private:
    class Unusable : public wxPrintPreviewBase {
      public:
        using wxPrintPreviewBase::wxPrintPreviewBase;
        bool IsOk() const override { return false; }
        bool Print(bool) override { return false; }
        void DetermineScaling() override {}
    };
};

// A failed preview says what failed, under a title of its own, in the program's language,
// over the main window.
TEST_F(GermanWindowTest, PreviewFailureIsReportedInGermanOverTheWindow) {
    wxPrintFactory::SetPrintFactory(new NoPreviewFactory);
    EditorOf(frame)->SetText("volt");
    bool previewed = true;
    std::string caption;
    std::string message;
    wxWindow* parent = nullptr;
    wxTEST_DIALOG(previewed = frame->PreviewScript(),
                  ExpectDialog<wxMessageDialog>([&](wxMessageDialog* dialog) {
                      caption = dialog->GetTitle().utf8_str();
                      message = dialog->GetMessage().utf8_str();
                      parent = dialog->GetParent();
                      return wxID_OK;
                  }));
    wxPrintFactory::SetPrintFactory(new wxNativePrintFactory);
    EXPECT_FALSE(previewed);
    for (wxWindow* window : wxTopLevelWindows)
        EXPECT_EQ(dynamic_cast<wxPreviewFrame*>(window), nullptr) << "no preview window";
    EXPECT_EQ(caption, "Vorschau");
    EXPECT_EQ(message,
              "Bei der Vorschau ist ein Problem aufgetreten.\nIst der aktuelle Drucker vielleicht "
              "nicht richtig eingestellt?");
    EXPECT_EQ(parent, frame);
}

}  // namespace
