/*
 * Wraps a umockdev test bed that fakes udev devices for the tests. The constructor makes the test
 * bed only when LD_PRELOAD names umockdev's preload library. Otherwise it records a test failure
 * and leaves testbed null, after which every method does nothing or returns -1. Plug loads a
 * recorded device fixture from the source tree, Pull announces a removal and then deletes the
 * device, and InstrumentFd gives the test's end of an emulated device node.
 */
#include "support/mock_devices.h"

#include <gtest/gtest.h>
#include <umockdev.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

MockDevices::MockDevices() {
    const char* preload = std::getenv("LD_PRELOAD");
    // Without the preload the library's calls would not reach the faked devices, so the test fails
    // here rather than talking to real hardware.
    if (!preload || !std::strstr(preload, "umockdev-preload")) {
        ADD_FAILURE() << "mocked devices need umockdev's library preloaded: run the test "
                         "program under umockdev-wrapper (ctest does so)";
        return;
    }
    testbed = umockdev_testbed_new();
}

MockDevices::~MockDevices() {
    if (testbed)
        g_object_unref(testbed);
}

void MockDevices::Plug(const std::string& fixture) {
    if (!testbed)
        return;
    // Fixtures live in the source tree, so the path does not depend on the build directory.
    const std::string file =
        std::string(ORVEX_SOURCE_DIR) + "/tests/udev/fixtures/" + fixture + ".umockdev";
    GError* error = nullptr;
    // umockdev announces each device it adds, as the kernel does on plugging.
    if (!umockdev_testbed_add_from_file(testbed, file.c_str(), &error)) {
        ADD_FAILURE() << "cannot add " << file << ": " << (error ? error->message : "?");
        if (error)
            g_error_free(error);
    }
}

void MockDevices::Pull(const std::string& sysPath) {
    if (!testbed)
        return;
    // The remove event goes out while the device still exists, then the device is deleted, the
    // order seen on an unplug.
    umockdev_testbed_uevent(testbed, sysPath.c_str(), "remove");
    umockdev_testbed_remove_device(testbed, sysPath.c_str());
}

int MockDevices::InstrumentFd(const std::string& node) {
    // -1 when there is no test bed.
    return testbed ? umockdev_testbed_get_dev_fd(testbed, node.c_str()) : -1;
}

void LeadComPortsNowhere(const std::string& portFolder) {
    // Makes com1 to com8 in portFolder, each a symlink to a name under an absent folder;
    // create_symlink throws if any of these names already exists.
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "/com" + std::to_string(n);
        std::filesystem::create_symlink(portFolder + "/absent" + name, portFolder + name);
    }
}
