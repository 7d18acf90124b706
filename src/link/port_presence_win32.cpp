/*
 * On Windows, a port is present when the system has its DOS device name defined, and a device's
 * key is that name, in upper case.
 */
#include <windows.h>

#include <cctype>

#include "link/port_names.h"
#include "link/port_presence.h"

namespace {

// "COM12" for any spelling of the twelfth COM port; other names as they stand.
std::string DosName(const std::string& name) {
    // Every spelling of a number gives one name: "com01" and "COM1" both give "COM1".
    if (const int number = ComPortNumber(name); number > 0)
        return "COM" + std::to_string(number);
    std::string path = PortDevicePath(name);
    const std::string prefix = "\\\\.\\";
    if (path.rfind(prefix, 0) == 0)
        path.erase(0, prefix.size());
    for (char& c : path)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return path;
}

}  // namespace

bool PortPresent(const std::string& name) {
    const std::string dos = DosName(name);
    // A name that keeps a path separator is no DOS device name and is reported absent.
    if (dos.empty() || dos.find_first_of("/\\") != std::string::npos)
        return false;
    wchar_t target[1024];
    const std::wstring wide(dos.begin(), dos.end());
    return QueryDosDeviceW(wide.c_str(), target, 1024) != 0;
}

std::string FollowedDevicePath(const std::string& path) {
    return path;
}

std::string PortDeviceKey(const std::string& name) {
    return DosName(name);
}
