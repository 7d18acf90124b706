#include <libudev.h>

#include <memory>
#include <sstream>

#include "link/system_ports.h"

namespace {

struct UdevFree {
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
};
template <typename T>
using UdevPtr = std::unique_ptr<T, UdevFree>;

std::string Text(const char* value) {
    return value ? value : "";
}

// udev keeps its links in its database; the DEVLINKS property holds the same list.
std::string ByIdLink(udev_device* device) {
    const std::string prefix = "/dev/serial/by-id/";
    udev_list_entry* entry;
    udev_list_entry_foreach(entry, udev_device_get_devlinks_list_entry(device)) {
        const std::string link = Text(udev_list_entry_get_name(entry));
        if (link.rfind(prefix, 0) == 0)
            return link;
    }
    std::istringstream links(Text(udev_device_get_property_value(device, "DEVLINKS")));
    for (std::string link; links >> link;)
        if (link.rfind(prefix, 0) == 0)
            return link;
    return {};
}

// The 8250 driver makes a fixed number of ttyS slots whether a UART is there or not; a
// slot without one says type 0 (no UART found).
bool UartMissing(udev_device* device) {
    const char* type = udev_device_get_sysattr_value(device, "type");
    return type && std::string(type) == "0";
}

// The USB strings, from the device's own descriptors, else from the system's table of
// known ids (adapters without a product string are named there).
void TakeUsb(udev_device* usb, SystemPort& port) {
    port.kind = PortKind::Usb;
    port.vendorId = CleanDeviceText(Text(udev_device_get_sysattr_value(usb, "idVendor")));
    port.productId = CleanDeviceText(Text(udev_device_get_sysattr_value(usb, "idProduct")));
    port.serialNumber = CleanDeviceText(Text(udev_device_get_sysattr_value(usb, "serial")));
    port.product = CleanDeviceText(Text(udev_device_get_sysattr_value(usb, "product")));
    port.maker = CleanDeviceText(Text(udev_device_get_sysattr_value(usb, "manufacturer")));
    if (port.product.empty())
        port.product =
            CleanDeviceText(Text(udev_device_get_property_value(usb, "ID_MODEL_FROM_DATABASE")));
    if (port.maker.empty())
        port.maker =
            CleanDeviceText(Text(udev_device_get_property_value(usb, "ID_VENDOR_FROM_DATABASE")));
}

bool DescribeDevice(udev_device* device, SystemPort& port) {
    udev_device* parent = udev_device_get_parent(device);
    const char* node = udev_device_get_devnode(device);
    // Virtual consoles and the pseudo-terminal master have no parent device.
    if (!parent || !node || UartMissing(device))
        return false;
    port.device = node;
    port.name = CleanDeviceText(Text(udev_device_get_sysname(device)));
    port.driver = CleanDeviceText(Text(udev_device_get_driver(parent)));
    if (udev_device* usb =
            udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device")) {
        TakeUsb(usb, port);
    } else {
        const std::string bus = Text(udev_device_get_subsystem(parent));
        if (bus == "pci")
            port.kind = PortKind::Pci;
        else if (bus == "platform" || bus == "pnp" || bus == "amba" || bus == "acpi")
            port.kind = PortKind::BuiltIn;
    }
    port.stableName = ByIdLink(device);
    if (port.stableName.empty())
        port.stableName = port.device;
    return !port.name.empty();
}

}  // namespace

std::vector<SystemPort> ListSystemPorts() {
    std::vector<SystemPort> ports;
    UdevPtr<udev> context(udev_new());
    if (!context)
        return ports;
    UdevPtr<udev_enumerate> scan(udev_enumerate_new(context.get()));
    if (!scan || udev_enumerate_add_match_subsystem(scan.get(), "tty") < 0 ||
        udev_enumerate_scan_devices(scan.get()) < 0)
        return ports;
    udev_list_entry* entry;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(scan.get())) {
        // A device that went away since the scan gives no device here and is skipped.
        UdevPtr<udev_device> device(
            udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
        SystemPort port;
        if (device && DescribeDevice(device.get(), port))
            ports.push_back(std::move(port));
    }
    DropSharedStableNames(ports);
    SortPortsByName(ports);
    return ports;
}
