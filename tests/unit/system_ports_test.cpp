// How the system's ports are named and shown, apart from where the system keeps them.
#include <gtest/gtest.h>

#include "link/system_ports.h"

namespace {

// Each run of whitespace, control characters and bytes that are no valid UTF-8 becomes one blank,
// and blanks at both ends are dropped. So ESC turns "[31m" into a plain word after a blank, and
// three controls leave nothing. Valid UTF-8 stays, a cut sequence at the end simply goes, and the
// result is cut to 80 bytes.
TEST(CleanDeviceText, MakesDescriptorStringsFitToShow) {
    const struct {
        std::string raw, clean;
    } cases[] = {
        {"FT232R USB UART", "FT232R USB UART"},
        {"  padded\t\tout \n", "padded out"},
        {"bell\x07"
         "and\x1b[31mescape",
         "bell and [31mescape"},
        {"Pr\xc3\xbc"
         "fger\xc3\xa4t",
         "Pr\xc3\xbc"
         "fger\xc3\xa4t"},
        // Bytes that are no UTF-8: a lone continuation, a cut sequence, an overlong form,
        // a surrogate.
        {"a\x80z", "a z"},
        {"cut\xe2\x82", "cut"},
        {"long\xc0\xaf"
         "form",
         "long form"},
        {"sur\xed\xa0\x80rogate", "sur rogate"},
        {std::string("nul\0inside", 10), "nul inside"},
        {"\x01\x02\x03", ""},
        {std::string(200, 'x'), std::string(80, 'x')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanDeviceText(c.raw), c.clean) << c.raw;
}

// The digits in names compare by their value, so COM3 sorts before COM12 and ttyUSB2 before
// ttyUSB10. The COM names come before the tty ones.
TEST(SystemPortList, SortsNumbersByValueAndFindsPortsByAnyOfTheirNames) {
    std::vector<SystemPort> ports(5);
    const char* names[] = {"ttyUSB10", "ttyUSB2", "ttyACM0", "COM12", "COM3"};
    for (size_t i = 0; i < ports.size(); ++i) {
        ports[i].name = names[i];
        ports[i].device = std::string("/dev/") + names[i];
        ports[i].stableName = "/dev/serial/by-id/" + std::string(names[i]);
    }
    SortPortsByName(ports);
    std::vector<std::string> sorted;
    for (const SystemPort& port : ports)
        sorted.push_back(port.name);
    EXPECT_EQ(sorted,
              (std::vector<std::string>{"COM3", "COM12", "ttyACM0", "ttyUSB2", "ttyUSB10"}));

    // A port is found by its stable name, its device path or its short name alike.
    for (const char* name : {"/dev/serial/by-id/ttyUSB2", "/dev/ttyUSB2", "ttyUSB2"}) {
        const SystemPort* found = FindSystemPort(ports, name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(found->name, "ttyUSB2");
    }
    // An unknown name and the empty name both give nullptr, though no port here has an empty
    // field.
    EXPECT_EQ(FindSystemPort(ports, "ttyUSB3"), nullptr);
    EXPECT_EQ(FindSystemPort(ports, ""), nullptr);
}

TEST(SystemPortList, AStableNameTwoPortsShareNamesNeither) {
    std::vector<SystemPort> ports(3);
    for (size_t i = 0; i < ports.size(); ++i)
        ports[i].device = "/dev/ttyUSB" + std::to_string(i);
    // Two adapters sharing one stable name cannot be told apart by it, so both must fall back to
    // their device paths.
    ports[0].stableName = ports[1].stableName = "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0";
    ports[2].stableName = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3F9-if00-port0";
    DropSharedStableNames(ports);
    EXPECT_EQ(ports[0].stableName, "/dev/ttyUSB0");
    EXPECT_EQ(ports[1].stableName, "/dev/ttyUSB1");
    // A stable name held by one port alone stays.
    EXPECT_EQ(ports[2].stableName,
              "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A10KZ3F9-if00-port0");
}

TEST(SystemPortList, DescriptionsAndLabels) {
    SystemPort port;
    port.name = "COM12";
    port.kind = PortKind::Usb;
    // A non-empty second argument stands after the name and an em dash.
    EXPECT_EQ(PortLabel(port, "USB-Schnittstelle"), "COM12 \u2014 USB-Schnittstelle");
    // With no product, a USB port is described by its kind.
    EXPECT_EQ(PortDescription(port), "USB serial port");
    port.product = "FTDI FT232R";
    port.maker = "ftdi";
    // The maker is not added when the product already names it.
    EXPECT_EQ(PortDescription(port), "FTDI FT232R") << "the maker is named once";
    port.product = "USB Serial Port";
    port.maker.clear();
    // With an empty second argument, the label takes PortDescription, here the product alone.
    EXPECT_EQ(PortLabel(port, ""), "COM12 \u2014 USB Serial Port");
}

// What Device Manager says of real adapters and ports, as SetupAPI hands it over.
TEST(SystemPortList, WindowsDescriptionsInOurTerms) {
    // The product is the friendly name without a trailing " (COMn)", but only when that n is the
    // port's own name. Vendor and product ids come from VID_ and PID_ in the hardware id, in lower
    // case, so 1A86 gives 1a86. The serial number is the instance id's last part, but not "0000"
    // or one with '&' in it. The hardware id's prefix gives the kind. The Bluetooth case has VID_
    // and PID_ yet gets no ids, since it is no USB port.
    const struct {
        const char* name;
        const char *friendly, *hardwareId, *instanceId;
        const char *product, *vendor, *productId, *serial;
        PortKind kind;
    } cases[] = {
        {"COM12", "USB Serial Port (COM12)", "FTDIBUS\\VID_0403+PID_6001+A10KZ3F9A\\0000",
         "FTDIBUS\\VID_0403+PID_6001+A10KZ3F9A\\0000", "USB Serial Port", "0403", "6001", "",
         PortKind::Usb},
        {"COM7", "STMicroelectronics Virtual COM Port (COM7)", "USB\\VID_0483&PID_5740&REV_0200",
         "USB\\VID_0483&PID_5740\\206A3691534B", "STMicroelectronics Virtual COM Port", "0483",
         "5740", "206A3691534B", PortKind::Usb},
        // No serial number: the system makes up the instance id's last part.
        {"COM5", "USB-SERIAL CH340 (COM5)", "USB\\VID_1A86&PID_7523&REV_0254",
         "USB\\VID_1A86&PID_7523\\5&2A3B4C5D&0&2", "USB-SERIAL CH340", "1a86", "7523", "",
         PortKind::Usb},
        {"COM1", "Communications Port (COM1)", "ACPI\\PNP0501", "ACPI\\PNP0501\\0",
         "Communications Port", "", "", "", PortKind::BuiltIn},
        {"COM3", "PCI Serial Port (COM3)", "PCI\\VEN_1415&DEV_C158", "PCI\\VEN_1415&DEV_C158\\4&1",
         "PCI Serial Port", "", "", "", PortKind::Pci},
        // A suffix that is not the port's own name stays; a Bluetooth link is no USB port.
        {"COM40", "Standard Serial over Bluetooth link (COM4)",
         "BTHENUM\\{00001101-0000-1000-8000-00805F9B34FB}_VID&0001005D_PID&223B", "",
         "Standard Serial over Bluetooth link (COM4)", "", "", "", PortKind::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.friendly);
        SystemPort port;
        port.name = c.name;
        // The three id strings are passed as SetupAPI gives them; only the port's name is set
        // beforehand.
        TakeWindowsDescription(port, c.friendly, c.hardwareId, c.instanceId);
        EXPECT_EQ(port.product, c.product);
        EXPECT_EQ(port.vendorId, c.vendor);
        EXPECT_EQ(port.productId, c.productId);
        EXPECT_EQ(port.serialNumber, c.serial);
        EXPECT_EQ(port.kind, c.kind);
    }
}

}  // namespace
