#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The query that makes the instrument name itself.
inline constexpr std::string_view kIdentityQuery = "*idn?\n";

// What the instrument says it is.
struct InstrumentIdentity {
    std::string model;  // as reported, e.g. "VARO19"
    int32_t serialNumber = 0;
    double firmwareVersion = 0.0;
};

// Parses an identification reply (the line without its line feed). The last three
// comma-separated fields are the model, the serial number and the firmware version; fields
// before them are ignored. Both numbers must fill their whole field (white space before
// them is allowed); the version must be a finite decimal number ("inf", "nan" and
// hexadecimal forms are refused), read with '.' as the decimal separator whatever the
// process locale. A field keeps its spaces, and a CR before the line feed makes the
// version unreadable. False when the reply does not have this form; `out` is then
// unchanged.
bool ParseIdentityReply(std::string_view reply, InstrumentIdentity& out);

// The version as the instrument and every text about it write it: with a point, whatever
// the desktop's language, in as few digits as give the same number back ("3.088", "1").
std::string FormatFirmwareVersion(double version);

// Outcome of the firmware check.
enum class FirmwareVerdict {
    Accepted,    // a known model with recent enough firmware, or a VARO53
    TooOld,      // a VARO19 or VARO47 below its minimum version
    OtherModel,  // a model this program does not know; it is never accepted
};

struct FirmwareCheck {
    FirmwareVerdict verdict = FirmwareVerdict::OtherModel;
    // For TooOld: the least version the model needs, as the user reads it ("3.088").
    const char* neededVersion = nullptr;
};

// Models are compared exactly (case matters). A VARO19 needs more than 3.087, a VARO47
// more than 2.069; a VARO53 takes any version.
FirmwareCheck CheckFirmware(const InstrumentIdentity& identity);
