#include "link/instrument_identity.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// White space as the C library knows it in every locale.
std::string_view SkipSpace(std::string_view s) {
    while (!s.empty() && std::strchr(" \t\n\v\f\r", s.front()) && s.front() != '\0')
        s.remove_prefix(1);
    return s;
}

// A '+' the C conversions accept but from_chars does not; a second sign stays an error.
std::string_view SkipPlus(std::string_view s) {
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+')
        s.remove_prefix(1);
    return s;
}

// from_chars never looks at the locale, so a German desktop still reads "3.088" and no
// other thread sees the locale change.
bool WholeDouble(std::string_view field, double& value) {
    field = SkipPlus(SkipSpace(field));
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value);
    return ec == std::errc() && ptr == end && !field.empty() && std::isfinite(value);
}

bool WholeInt32(std::string_view field, int32_t& value) {
    field = SkipPlus(SkipSpace(field));
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value, 10);
    return ec == std::errc() && ptr == end && !field.empty();
}

// Splits `rest` at its last comma: the part after it is returned, the part before stays.
std::string_view LastField(std::string_view& rest, bool& hadComma) {
    const size_t comma = rest.rfind(',');
    hadComma = comma != std::string_view::npos;
    if (!hadComma) {
        const std::string_view all = rest;
        rest = {};
        return all;
    }
    const std::string_view field = rest.substr(comma + 1);
    rest = rest.substr(0, comma);
    return field;
}

}  // namespace

bool ParseIdentityReply(std::string_view reply, InstrumentIdentity& out) {
    bool hadComma = false;
    std::string_view rest = reply;
    double version = 0;
    if (!WholeDouble(LastField(rest, hadComma), version) || !hadComma)
        return false;
    int32_t serial = 0;
    if (!WholeInt32(LastField(rest, hadComma), serial) || !hadComma)
        return false;
    const std::string_view model = LastField(rest, hadComma);
    out.model.assign(model.data(), model.size());
    out.serialNumber = serial;
    out.firmwareVersion = version;
    return true;
}

std::string FormatFirmwareVersion(double version) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, version);
    return ec == std::errc() ? std::string(text, end) : std::string();
}

FirmwareCheck CheckFirmware(const InstrumentIdentity& identity) {
    struct Minimum {
        const char* model;
        double above;        // the version must be greater than this
        const char* needed;  // the least version that is, as the user reads it
    };
    static const Minimum kMinimums[] = {{"VARO19", 3.087, "3.088"}, {"VARO47", 2.069, "2.070"}};
    if (identity.model == "VARO53")
        return {FirmwareVerdict::Accepted, nullptr};
    for (const Minimum& m : kMinimums) {
        if (identity.model == m.model) {
            if (identity.firmwareVersion > m.above)
                return {FirmwareVerdict::Accepted, nullptr};
            return {FirmwareVerdict::TooOld, m.needed};
        }
    }
    return {FirmwareVerdict::OtherModel, nullptr};
}
