/*
 * Checks how a port name becomes a device path, and where the folder of port links comes from.
 */
#include "link/port_names.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/pseudo_terminal.h"
#include "support/test_support.h"

TEST(PortNames, MapToDevicePaths) {
    TempDir folder;
    // A link in the folder comes first: com1 resolves to its link in any letter case, and com3
    // does so even though its target is missing.
    ASSERT_EQ(symlink("/dev/pts/77", folder.File("com1").c_str()), 0);
    ASSERT_EQ(symlink("/nowhere/unplugged", folder.File("com3").c_str()), 0);
    struct Case {
        const char* name;
        std::string path;
    };
    // Without a link, comN with N from 1 maps to /dev/ttyS(N-1), other bare names go under /dev,
    // and paths are kept as given.
    const Case cases[] = {
        {"com1", folder.File("com1")}, {"COM1", folder.File("com1")},
        {"com3", folder.File("com3")},  // a dangling link still names the adapter
        {"com2", "/dev/ttyS1"},        {"Com10", "/dev/ttyS9"},
        {"com0", "/dev/com0"},         {"com1a", "/dev/com1a"},
        {"ttyUSB0", "/dev/ttyUSB0"},   {"/dev/ttyACM0", "/dev/ttyACM0"},
        {"./com1", "./com1"},          {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PortDevicePath(c.name, folder.Path()), c.path) << c.name;
}

TEST(PortNames, FolderFromEnvironmentOrHome) {
    {
        ScopedEnv dir("ORVEX_PORT_DIR", "/tmp/ports");
        EXPECT_EQ(PortFolder(), "/tmp/ports");
    }
    // An empty variable counts as unset, so the folder falls back to one under HOME.
    ScopedEnv noDir("ORVEX_PORT_DIR", "");
    ScopedEnv home("HOME", "/home/ada");
    EXPECT_EQ(PortFolder(), "/home/ada/.config/orvex/ports");
}
