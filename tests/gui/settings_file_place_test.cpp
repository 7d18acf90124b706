// Program Setup says where the port is kept: the user's own file, or the working
// directory's orvex.ini when there is one.
#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <filesystem>
#include <functional>

#include "settings/program_settings.h"
#include "support/expect_dialog.h"
#include "support/main_frame_fixture.h"
#include "widgets/headline_dialog.h"
#include "widgets/settings_dialog.h"
#include "window/main_frame.h"

namespace {

// The labels of every static text under `window`.
void CollectLabels(wxWindow* window, wxArrayString& labels) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            labels.push_back(text->GetLabel());
        CollectLabels(child, labels);
    }
}

// What the settings dialog says about the settings file.
wxString PlaceShown(wxWindow* parent) {
    wxString shown;
    wxTEST_DIALOG(ShowSettingsDialog(parent, Settings(), true),
                  ExpectDialog<HeadlineDialog>([&](HeadlineDialog* dialog) {
                      wxArrayString labels;
                      CollectLabels(dialog, labels);
                      for (const wxString& label : labels) {
                          if (label.StartsWith("The port is kept in "))
                              shown = label;
                      }
                      return wxID_CANCEL;
                  }));
    return shown;
}

using SettingsFilePlaceTest = MainFrameTest;

TEST_F(SettingsFilePlaceTest, ConnectionPageNamesTheFileInUse) {
    CreateFrame();
    EXPECT_EQ(PlaceShown(frame), "The port is kept in " + wxString::FromUTF8(userSettingsFile));

    WriteFileBytes("orvex.ini", "'SERIAL'(port = \"com2\").\n");
    EXPECT_EQ(PlaceShown(frame),
              "The port is kept in " + wxString::FromUTF8(dir->File("orvex.ini")));
}

}  // namespace
