// The system's COM ports on Windows: the names come from the registry's SERIALCOMM list
// and from the DOS device names; what each one is comes from SetupAPI's Ports class, as
// Device Manager shows it. Wine knows only the ports it made itself by these means, while
// it opens any COM link made in its folder (dosdevices), so under Wine that folder is read
// as well.
#include <windows.h>
// After windows.h; initguid.h makes this file define the Ports class's GUID.
#include <devguid.h>
#include <initguid.h>
#include <setupapi.h>

#include <cwctype>
#include <map>
#include <string>

#include "link/port_names.h"
#include "link/system_ports.h"

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            size, nullptr, nullptr);
    return out;
}

// "COM12" for a COM port's name in any spelling; empty for anything else (LPT1, NUL).
std::string ComName(const std::wstring& name) {
    const int number = ComPortNumber(Utf8(name));
    return number > 0 ? "COM" + std::to_string(number) : std::string();
}

void AddName(std::map<std::string, SystemPort>& ports, const std::string& name) {
    if (name.empty() || ports.count(name))
        return;
    SystemPort port;
    port.device = port.name = port.stableName = name;
    ports[name] = port;
}

void AddRegistryNames(std::map<std::string, SystemPort>& ports) {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return;
    for (DWORD index = 0;; ++index) {
        wchar_t valueName[256];
        DWORD valueNameSize = 256;
        wchar_t data[256] = {};
        DWORD dataSize = sizeof(data) - sizeof(wchar_t);
        DWORD type = 0;
        const LONG status = RegEnumValueW(key, index, valueName, &valueNameSize, nullptr, &type,
                                          reinterpret_cast<BYTE*>(data), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS || type != REG_SZ)
            continue;
        AddName(ports, ComName(data));
    }
    RegCloseKey(key);
}

void AddDosDeviceNames(std::map<std::string, SystemPort>& ports) {
    std::wstring names(16384, L'\0');
    for (int tries = 0; tries < 8; ++tries) {
        const DWORD length =
            QueryDosDeviceW(nullptr, names.data(), static_cast<DWORD>(names.size()));
        if (length > 0) {
            names.resize(length);
            break;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER)
            return;
        names.assign(names.size() * 2, L'\0');
    }
    // The names come one after the other, each ended by a NUL.
    for (size_t at = 0; at < names.size();) {
        const size_t end = names.find(L'\0', at);
        const std::wstring name = names.substr(at, end == std::wstring::npos ? end : end - at);
        AddName(ports, ComName(name));
        if (end == std::wstring::npos)
            break;
        at = end + 1;
    }
}

// Wine names its folder to the programs it runs, in NT form (\??\Z:\home\...).
void AddWineFolderNames(std::map<std::string, SystemPort>& ports) {
    if (!GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
        return;
    wchar_t folder[1024];
    const DWORD length = GetEnvironmentVariableW(L"WINECONFIGDIR", folder, 1024);
    if (length == 0 || length >= 1024)
        return;
    const std::wstring pattern = std::wstring(folder) + L"\\dosdevices\\com*";
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do
        AddName(ports, ComName(found.cFileName));
    while (FindNextFileW(search, &found));
    FindClose(search);
}

std::wstring DeviceText(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property) {
    wchar_t buffer[1024] = {};
    DWORD type = 0;
    if (!SetupDiGetDeviceRegistryPropertyW(devices, &device, property, &type,
                                           reinterpret_cast<BYTE*>(buffer),
                                           sizeof(buffer) - sizeof(wchar_t), nullptr))
        return {};
    return buffer;  // of a list (REG_MULTI_SZ), the first entry
}

void DescribeFromSetupApi(std::map<std::string, SystemPort>& ports) {
    HDEVINFO devices = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE)
        return;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof(device);
    for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        HKEY key = SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        wchar_t portName[64] = {};
        DWORD size = sizeof(portName) - sizeof(wchar_t);
        DWORD type = 0;
        const bool named =
            RegQueryValueExW(key, L"PortName", nullptr, &type, reinterpret_cast<BYTE*>(portName),
                             &size) == ERROR_SUCCESS &&
            type == REG_SZ;
        RegCloseKey(key);
        const std::string name = named ? ComName(portName) : std::string();
        // A port the system lists in the class but under no COM name cannot be opened.
        if (name.empty())
            continue;
        AddName(ports, name);
        SystemPort& port = ports[name];
        wchar_t instance[512] = {};
        if (!SetupDiGetDeviceInstanceIdW(devices, &device, instance, 511, nullptr))
            instance[0] = 0;
        TakeWindowsDescription(port, Utf8(DeviceText(devices, device, SPDRP_FRIENDLYNAME)),
                               Utf8(DeviceText(devices, device, SPDRP_HARDWAREID)), Utf8(instance));
        port.driver = CleanDeviceText(Utf8(DeviceText(devices, device, SPDRP_SERVICE)));
    }
    SetupDiDestroyDeviceInfoList(devices);
}

}  // namespace

std::vector<SystemPort> ListSystemPorts() {
    std::map<std::string, SystemPort> byName;
    AddRegistryNames(byName);
    AddDosDeviceNames(byName);
    AddWineFolderNames(byName);
    DescribeFromSetupApi(byName);
    std::vector<SystemPort> ports;
    for (auto& entry : byName)
        ports.push_back(entry.second);
    SortPortsByName(ports);
    return ports;
}
