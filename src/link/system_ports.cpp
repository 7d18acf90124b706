/*
 * Turns raw device facts into what the port list shows and keeps. Descriptor text is cut down to
 * printable, valid UTF-8; ports get a description and a list label; ports are ordered with digit
 * runs compared by value; and a saved name is matched against any of a port's three names. Windows
 * data enters through TakeWindowsDescription, while the udev lister fills its records itself and
 * then runs DropSharedStableNames and SortPortsByName on them.
 */
#include "link/system_ports.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

// Counts characters, not bytes: each kept sequence or replaced byte is one, so up to 320 bytes can
// come out when every character takes four.
constexpr size_t kMostTextCharacters = 80;

// Bytes of the UTF-8 sequence that starts with `lead`, or 0 when it starts none.
size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and above would pass
    // U+10FFFF. Continuation bytes 0x80 to 0xBF fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool ValidSequence(const std::string& text, size_t at, size_t length) {
    // A bad lead (length 0) or a sequence cut off by the end of the text fails here. The caller
    // then replaces just that one byte and tries again at the next.
    if (length == 0 || at + length > text.size())
        return false;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return false;
    const auto lead = static_cast<unsigned char>(text[at]);
    const auto second = static_cast<unsigned char>(length > 1 ? text[at + 1] : 0);
    // Overlong forms, surrogates and code points beyond U+10FFFF.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return false;
    return true;
}

// Splits "ttyUSB10" into pieces so that runs of digits compare by value.
bool NameLess(const std::string& a, const std::string& b) {
    // Example: "ttyUSB2" against "ttyUSB10". The letters match without regard to case, then the
    // runs "2" and "10" compare by length, 1 < 2, so ttyUSB2 comes first.
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = std::isdigit(static_cast<unsigned char>(a[i]));
        const bool digitB = std::isdigit(static_cast<unsigned char>(b[j]));
        if (digitA && digitB) {
            size_t endA = i, endB = j;
            while (endA < a.size() && std::isdigit(static_cast<unsigned char>(a[endA])))
                ++endA;
            while (endB < b.size() && std::isdigit(static_cast<unsigned char>(b[endB])))
                ++endB;
            std::string numberA = a.substr(i, endA - i), numberB = b.substr(j, endB - j);
            // An all-zero run gives npos; the min turns that into the whole length, so "000"
            // becomes empty and equals "0".
            numberA.erase(0, std::min(numberA.find_first_not_of('0'), numberA.size()));
            numberB.erase(0, std::min(numberB.find_first_not_of('0'), numberB.size()));
            if (numberA.size() != numberB.size())
                return numberA.size() < numberB.size();
            if (numberA != numberB)
                return numberA < numberB;
            i = endA;
            j = endB;
            continue;
        }
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[j]));
        if (ca != cb)
            return ca < cb;
        ++i;
        ++j;
    }
    // Past the common part, the name with less left sorts first. Equal names such as "COM1" and
    // "COM01" are less neither way, so stable_sort keeps their input order.
    return a.size() - i < b.size() - j;
}

bool Contains(const std::string& text, const std::string& part) {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    // An empty `part` would match anything; PortDescription only calls this with a nonempty maker.
    return lower(text).find(lower(part)) != std::string::npos;
}

// The four hex digits after "VID_" or "PID_" in a hardware id, in lower case.
std::string IdAfter(const std::string& hardwareId, const char* tag) {
    const size_t at = hardwareId.find(tag);
    // Needs the four tag letters plus four digits after the tag's first occurrence. A short or
    // non-hex id gives an empty string.
    if (at == std::string::npos || at + 8 > hardwareId.size())
        return {};
    std::string id = hardwareId.substr(at + 4, 4);
    for (char& c : id) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return id;
}

PortKind KindOfHardwareId(const std::string& hardwareId) {
    // VID_ anywhere wins over the prefix tests below, which only look at the start of the id.
    if (hardwareId.find("VID_") != std::string::npos)
        return PortKind::Usb;
    if (hardwareId.rfind("ACPI\\", 0) == 0 || hardwareId.rfind("*PNP05", 0) == 0)
        return PortKind::BuiltIn;
    if (hardwareId.rfind("PCI\\", 0) == 0)
        return PortKind::Pci;
    return PortKind::Other;
}

}  // namespace

std::string CleanDeviceText(const std::string& text) {
    std::string clean;
    size_t characters = 0;
    for (size_t at = 0; at < text.size() && characters < kMostTextCharacters;) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const size_t length = SequenceLength(byte);
        // Tabs, newlines and other control bytes become spaces, one per byte.
        if (!ValidSequence(text, at, length) || byte < 0x20 || byte == 0x7F) {
            clean += ' ';
            ++at;
        } else {
            clean.append(text, at, length);
            at += length;
        }
        ++characters;
        // One space for a run of them.
        if (clean.size() >= 2 && clean.back() == ' ' && clean[clean.size() - 2] == ' ')
            clean.pop_back();
    }
    // An empty or all-space input comes back empty.
    const size_t first = clean.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return clean.substr(first, clean.find_last_not_of(' ') - first + 1);
}

const char* KindWords(PortKind kind) {
    switch (kind) {
        case PortKind::Usb:
            return "USB serial port";
        case PortKind::BuiltIn:
            return "built-in serial port";
        case PortKind::Pci:
            return "serial port card";
        case PortKind::Other:
            break;
    }
    return "serial port";
}

std::string PortDescription(const SystemPort& port) {
    if (port.product.empty())
        return KindWords(port.kind);
    // Makers often repeat their name in the product string ("FTDI FT232R"): once is enough.
    if (port.maker.empty() || Contains(port.product, port.maker))
        return port.product;
    return port.product + " \u2014 " + port.maker;
}

std::string PortLabel(const SystemPort& port, const std::string& kindWords) {
    // With an empty product, maker "FTDI" and serial "A10", this gives "ttyUSB0 — " plus kindWords
    // plus " (FTDI, A10)".
    std::string label = port.name + " \u2014 ";
    if (port.product.empty())
        label += kindWords;
    else
        label += port.product;
    std::string details = port.maker;
    if (!port.serialNumber.empty())
        details += (details.empty() ? "" : ", ") + port.serialNumber;
    if (!details.empty())
        label += " (" + details + ")";
    return label;
}

void DropSharedStableNames(std::vector<SystemPort>& ports) {
    // Ports already on their own device are counted but left unchanged. Two adapters sharing one
    // by-id link each fall back to their own device node.
    std::map<std::string, int> uses;
    for (const SystemPort& port : ports)
        ++uses[port.stableName];
    for (SystemPort& port : ports)
        if (port.stableName != port.device && uses[port.stableName] > 1)
            port.stableName = port.device;
}

void SortPortsByName(std::vector<SystemPort>& ports) {
    std::stable_sort(ports.begin(), ports.end(), [](const SystemPort& a, const SystemPort& b) {
        return NameLess(a.name, b.name);
    });
}

const SystemPort* FindSystemPort(const std::vector<SystemPort>& ports, const std::string& name) {
    if (name.empty())
        return nullptr;
    // The first port in vector order that matches any of its three names wins.
    for (const SystemPort& port : ports)
        if (name == port.stableName || name == port.device || name == port.name)
            return &port;
    return nullptr;
}

void TakeWindowsDescription(SystemPort& port, const std::string& friendlyName,
                            const std::string& hardwareId, const std::string& instanceId) {
    port.kind = KindOfHardwareId(hardwareId);
    port.vendorId = IdAfter(hardwareId, "VID_");
    port.productId = IdAfter(hardwareId, "PID_");
    std::string product = friendlyName;
    // "USB Serial Port (COM12)" for COM12 becomes "USB Serial Port". The strict > keeps a friendly
    // name that is only the suffix.
    const std::string suffix = " (" + port.name + ")";
    if (product.size() > suffix.size() &&
        product.compare(product.size() - suffix.size(), suffix.size(), suffix) == 0)
        product.resize(product.size() - suffix.size());
    port.product = CleanDeviceText(product);
    // The system makes up the last part of an instance id (holding '&') for a device that
    // has no serial number of its own.
    const size_t slash = instanceId.rfind('\\');
    // "USB\VID_0403&PID_6001\A10KZ3F9" gives "A10KZ3F9". A last part holding '&', or a non-USB id,
    // leaves serialNumber as it was.
    if (instanceId.rfind("USB\\", 0) == 0 && slash != std::string::npos &&
        instanceId.find('&', slash) == std::string::npos)
        port.serialNumber = CleanDeviceText(instanceId.substr(slash + 1));
}
