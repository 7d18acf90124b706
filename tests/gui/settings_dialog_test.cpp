// The settings dialog on its own: what it shows, what OK and Cancel leave in the record,
// and the port list built from a port folder.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "link/serial_port.h"
#include "link/system_ports.h"
#include "settings/program_settings.h"
#include "support/expect_dialog.h"
#include "support/gui_support.h"
#include "support/pty_peer.h"
#include "support/test_support.h"
#include "widgets/connection_page.h"
#include "widgets/editor_page.h"
#include "widgets/headline_dialog.h"
#include "widgets/port_choice.h"
#include "widgets/settings_dialog.h"

namespace {

using ExpectSettingsDialog = ExpectDialog<HeadlineDialog>;

template <class Control>
Control* Find(wxWindow* dialog, int id) {
    auto* control = dynamic_cast<Control*>(dialog->FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// The entries before the system's own ports, which follow them in the list: what this
// machine has besides the test's ports is not the test's business.
std::vector<wxString> Entries(PortChoice* choice) {
    std::vector<wxString> entries;
    const unsigned systemPorts = static_cast<unsigned>(ListSystemPorts().size());
    for (unsigned i = 0; i + systemPorts < choice->GetCount(); ++i)
        entries.push_back(choice->GetString(i));
    return entries;
}

// com1 and com3 are free, com2 is held by another device.
class SettingsDialogTest : public testing::Test {
  protected:
    void SetUp() override {
        ports = std::make_unique<ScopedPortDir>(dir.Path());
        for (const char* name : {"com1", "com2", "com3"})
            peers.push_back(std::make_unique<PtyPeer>(ports->Port(name)));
        ASSERT_EQ(held.Open("com2", nullptr), 0);
    }

    TempDir dir;
    std::unique_ptr<ScopedPortDir> ports;
    std::vector<std::unique_ptr<PtyPeer>> peers;
    SerialPort held;
};

bool Same(const ProgramSettings& a, const ProgramSettings& b) {
    return a.eolMode == b.eolMode && a.showLineNumbers == b.showLineNumbers &&
           a.tabWidth == b.tabWidth && a.showValueTooltips == b.showValueTooltips &&
           a.port == b.port && a.verifyVersion == b.verifyVersion && a.checkScript == b.checkScript;
}

TEST_F(SettingsDialogTest, ShowsTheRecordAndStoresItOnlyOnOk) {
    // eolMode, line numbers, tab width, tips, port, verify, script check
    const ProgramSettings shown{2, false, 5, false, "com3", false, false};
    const ProgramSettings changed{0, true, 7, true, "com1", true, true};  // every control turned

    for (int ending : {wxID_OK, wxID_CANCEL}) {
        SCOPED_TRACE(ending);
        ProgramSettings settings = shown;
        bool result = false;
        wxTEST_DIALOG(result = ShowSettingsDialog(nullptr, settings, true),
                      ExpectSettingsDialog([&](HeadlineDialog* dialog) {
                          EXPECT_EQ(dialog->GetTitle(), "Settings Dialog");
                          EXPECT_EQ(dialog->GetHeadline(), "Text input settings");
                          EXPECT_EQ(dialog->GetCurrentPage(), 0);
                          auto* eol = Find<wxRadioBox>(dialog, ID_EOL_MODE);
                          auto* numbers = Find<wxCheckBox>(dialog, ID_SHOW_LINE_NUMBERS);
                          auto* tab = Find<wxSpinCtrl>(dialog, ID_TAB_WIDTH);
                          auto* tips = Find<wxCheckBox>(dialog, ID_SHOW_VALUE_TOOLTIPS);
                          auto* port = Find<PortChoice>(dialog, ID_PORT_CHOICE);
                          auto* verify = Find<wxCheckBox>(dialog, ID_VERIFY_VERSION);
                          auto* check = Find<wxCheckBox>(dialog, ID_CHECK_SCRIPT);
                          EXPECT_EQ(eol->GetStringSelection(), "Unix");
                          EXPECT_FALSE(numbers->GetValue());
                          EXPECT_EQ(tab->GetValue(), 5);
                          EXPECT_EQ(tab->GetMin(), 1);
                          EXPECT_EQ(tab->GetMax(), 8);
                          EXPECT_FALSE(tips->GetValue());
                          EXPECT_EQ(port->GetStringSelection(), "com3");
                          EXPECT_FALSE(verify->GetValue());
                          EXPECT_FALSE(check->GetValue());
                          eol->SetSelection(0);
                          numbers->SetValue(true);
                          tab->SetValue(7);
                          tips->SetValue(true);
                          port->SetSelection(0);
                          verify->SetValue(true);
                          check->SetValue(true);
                          return ending;
                      }));
        EXPECT_EQ(result, ending == wxID_OK);
        EXPECT_TRUE(Same(settings, ending == wxID_OK ? changed : shown));
    }
}

// The list offers the free ports; a configured port it did not find stays the choice,
// so OK alone never moves the connection to another port.
TEST_F(SettingsDialogTest, PortListKeepsTheConfiguredPort) {
    const struct {
        const char* configured;
        bool editable;  // false: our own connection holds the port
        std::vector<wxString> entries;
        const char* stored;
    } cases[] = {
        {"com3", true, {"com1", "com3"}, "com3"},
        {"com1", true, {"com1", "com3"}, "com1"},
        {"ttyUSB0", true, {"ttyUSB0 (not found)", "com1", "com3"}, "ttyUSB0"},
        {"", true, {"com1", "com3"}, "com1"},
        {"com2", false, {"com2 (in use)", "com1", "com3"}, "com2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.configured);
        ProgramSettings settings;
        settings.port = c.configured;
        settings.verifyVersion = true;
        wxTEST_DIALOG(ShowSettingsDialog(nullptr, settings, c.editable),
                      ExpectSettingsDialog([&](HeadlineDialog* dialog) {
                          auto* port = Find<PortChoice>(dialog, ID_PORT_CHOICE);
                          auto* verify = Find<wxCheckBox>(dialog, ID_VERIFY_VERSION);
                          EXPECT_EQ(Entries(port), c.entries);
                          EXPECT_EQ(port->IsEnabled(), c.editable);
                          EXPECT_EQ(verify->IsEnabled(), c.editable);
                          EXPECT_TRUE(Find<wxSpinCtrl>(dialog, ID_TAB_WIDTH)->IsEnabled());
                          // A disabled page takes no input; the program alone could
                          // change it, and even that is not kept.
                          if (!c.editable)
                              verify->SetValue(false);
                          return wxID_OK;
                      }));
        EXPECT_EQ(settings.port, c.stored);
        EXPECT_TRUE(settings.verifyVersion);
    }
}

TEST_F(SettingsDialogTest, SearchFindsNoPortBeyondTheCandidatesOrWithoutAFreeOne) {
    // A com9 is never tried, even when it exists.
    PtyPeer com9(ports->Port("com9"));
    EXPECT_EQ(FindSerialPorts(), wxArrayString(2, std::vector<wxString>{"com1", "com3"}.data()));
    // With every port taken, the list is empty and nothing is selected.
    SerialPort first, third;
    ASSERT_EQ(first.Open("com1", nullptr), 0);
    ASSERT_EQ(third.Open("com3", nullptr), 0);
    auto* host = new wxFrame(nullptr, wxID_ANY, "host");
    auto* choice = new PortChoice(host, ID_PORT_CHOICE, wxDefaultPosition, wxDefaultSize);
    EXPECT_EQ(Entries(choice), std::vector<wxString>{});
    if (ListSystemPorts().empty()) {
        EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
        EXPECT_EQ(choice->GetSelectedPort(), "");
    }
    host->Destroy();
    PumpEvents();
}

}  // namespace
