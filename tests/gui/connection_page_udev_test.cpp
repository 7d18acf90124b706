// Program Setup with USB adapters plugged in, faked by umockdev where the system keeps
// them: the Connection page names them, finds the instrument behind one, follows
// plugging while it is open, and keeps the chosen adapter by its lasting name.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "link/serial_port.h"
#include "settings/program_settings.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "support/mock_devices.h"
#include "support/modal_script.h"
#include "support/pty_peer.h"
#include "widgets/connection_page.h"
#include "widgets/editor_page.h"
#include "widgets/headline_dialog.h"
#include "widgets/mtb.h"
#include "widgets/out_bar.h"
#include "window/command_ids.h"
#include "window/main_frame.h"

namespace {

const char kFtdi[] = "ttyUSB0 \u2014 FT232R USB UART (FTDI, A10KZ3F9)";
const char kCh340[] = "ttyUSB1 \u2014 USB Serial (QinHeng Electronics)";
const char kAcm[] = "ttyACM0 \u2014 STM32 Virtual ComPort (STMicroelectronics, 206A3691534B)";
const char kFtdiById[] = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3F9-if00-port0";
const char kIdentity[] = "VARO19,12345,3.088\n";

std::vector<std::string> Entries(wxDialog* dialog) {
    auto* choice = static_cast<wxChoice*>(dialog->FindWindow(ID_PORT_CHOICE));
    std::vector<std::string> entries;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        entries.push_back(std::string(choice->GetString(i).utf8_str()));
    return entries;
}

std::string Shown(wxDialog* dialog) {
    return std::string(static_cast<wxChoice*>(dialog->FindWindow(ID_PORT_CHOICE))
                           ->GetStringSelection()
                           .utf8_str());
}

class ConnectionPageUdevTest : public MainFrameTest {
  protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        ASSERT_TRUE(devices.Ready());
        std::filesystem::create_directory(dir->File("ports"));
        ports = std::make_unique<ScopedPortDir>(dir->File("ports"));
        LeadComPortsNowhere(dir->File("ports"));
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        ports.reset();
    }
    std::string Pane() const { return std::string(PaneOf(frame)->GetText().utf8_str()); }
    void PointAt(wxWindow* window) {
        user.MouseMove(window->GetScreenRect().GetPosition() + wxPoint(12, 10));
    }

    MockDevices devices;
    std::unique_ptr<ScopedPortDir> ports;
    wxUIActionSimulator user;
};

// A new user's way: plug the adapter in, open Program Setup, find the instrument, OK.
TEST_F(ConnectionPageUdevTest, AdapterIsNamedFoundFollowedAndKept) {
    devices.Plug("ftdi");
    devices.Plug("ch340");
    PtyPeer instrument(devices.InstrumentFd("/dev/ttyUSB0"));
    instrument.Answer("*idn?\n", kIdentity, 0, 3840);  // the search
    instrument.Answer("*idn?\n", kIdentity, 0, 3840);  // the connection after OK
    PtyPeer silent(devices.InstrumentFd("/dev/ttyUSB1"));
    CreateFrame();
    frame->Raise();
    PumpEvents();

    std::vector<std::string> listed, afterPlug, afterPull;
    std::string found, selectedAfterFind, selectedAfterPull;
    auto idle = [](wxDialog*) {};
    std::vector<ModalScript::Step> steps = {
        [&](wxDialog* dialog) {
            PointAt(static_cast<HeadlineDialog*>(dialog)->GetBar()->FindWindow(
                HeadlineDialog::kFirstItemId + 1));
            user.MouseClick();
        },
        [&](wxDialog* dialog) {
            listed = Entries(dialog);
            PointAt(dialog->FindWindow(ID_PORT_CHOICE));
            user.MouseClick();
        },
        [&](wxDialog* dialog) {
            // The list drops down over the dialog: the picture shows what a user reads.
            SaveScreenshot(dialog, "settings-connection-adapters");
            PointAt(dialog->FindWindow(ID_VERIFY_VERSION));
            user.MouseMove(dialog->FindWindow(ID_VERIFY_VERSION)->GetScreenRect().GetRight() + 40,
                           dialog->FindWindow(ID_VERIFY_VERSION)->GetScreenRect().GetTop() + 8);
            user.MouseClick();
        },
        [&](wxDialog* dialog) {
            PointAt(dialog->FindWindow(ID_FIND_INSTRUMENT));
            user.MouseClick();
        }};
    // The search asks every port at once and waits half a second for the silent one: a
    // tick after the click it is still running.
    bool okDuringSearch = true;
    steps.push_back(
        [&](wxDialog* dialog) { okDuringSearch = dialog->FindWindow(wxID_OK)->IsEnabled(); });
    // However busy the machine, the search has given up on every port within 2.5 s.
    for (int i = 0; i < 11; ++i)
        steps.push_back(idle);
    steps.push_back([&](wxDialog* dialog) {
        found = std::string(dialog->FindWindow(ID_FIND_RESULT)->GetLabel().utf8_str());
        selectedAfterFind = Shown(dialog);
        SaveScreenshot(dialog, "settings-find-instrument");
        devices.Plug("cdc_acm");
    });
    for (int i = 0; i < 6; ++i)
        steps.push_back(idle);
    steps.push_back([&](wxDialog* dialog) {
        afterPlug = Entries(dialog);
        devices.Pull(kCh340Tty);
    });
    for (int i = 0; i < 6; ++i)
        steps.push_back(idle);
    steps.push_back([&](wxDialog* dialog) {
        afterPull = Entries(dialog);
        selectedAfterPull = Shown(dialog);
        PointAt(dialog->FindWindow(wxID_OK));
        user.MouseClick();
    });
    ModalScript script(steps);
    SendCommand(ID_PROGRAM_SETUP);
    PumpUntil([&] { return !ShownModalDialog() && !Pane().empty(); });

    EXPECT_FALSE(script.Aborted());
    // The configured port of a new user's settings is not there: it stays first and
    // marked, so that OK alone would not move the connection.
    EXPECT_EQ(listed, (std::vector<std::string>{"com1 (not found)", kFtdi, kCh340}));
    EXPECT_EQ(found, std::string("VARO19 12345, firmware 3.088 on ") + kFtdi);
    EXPECT_EQ(selectedAfterFind, kFtdi);
    EXPECT_FALSE(okDuringSearch) << "OK would connect to a port the search still holds";
    EXPECT_EQ(afterPlug, (std::vector<std::string>{"com1 (not found)", kFtdi, kCh340, kAcm}));
    EXPECT_EQ(afterPull, (std::vector<std::string>{"com1 (not found)", kFtdi,
                                                   std::string(kCh340) + " (unplugged)", kAcm}));
    EXPECT_EQ(selectedAfterPull, kFtdi);
    // Kept by the name that survives another socket.
    EXPECT_EQ(Settings().port, kFtdiById);
    EXPECT_TRUE(PortOf(frame)->IsOpen());
    EXPECT_EQ(Pane(), "Connected with VARO19, Serno. 12345, Version 3.088\n");
    EXPECT_EQ(instrument.Received(), "*idn?\n*idn?\n");
    EXPECT_EQ(silent.Received(), "*idn?\n") << "the search's query, nothing else";
}

// The kept adapter is shown by its name next time, and marked while it is not plugged in.
TEST_F(ConnectionPageUdevTest, KeptAdapterIsShownByNameOrMarkedAbsent) {
    Settings().port = kFtdiById;
    CreateFrame();
    std::string absent, present;
    auto look = [&](std::string& shown) {
        ModalScript script({[&](wxDialog* dialog) {
            shown = Shown(dialog);
            dialog->EndModal(wxID_CANCEL);
        }});
        SendCommand(ID_PROGRAM_SETUP);
        PumpUntil([&] { return !ShownModalDialog(); });
    };
    look(absent);
    devices.Plug("ftdi");
    look(present);
    EXPECT_EQ(absent, std::string(kFtdiById) + " (not found)");
    EXPECT_EQ(present, kFtdi);
    EXPECT_EQ(Settings().port, kFtdiById);
}

}  // namespace
