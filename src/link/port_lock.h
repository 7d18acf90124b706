#pragma once

#include <string>

// The lock files through which serial terminal programs keep off each other's ports: a
// file LCK..<device> in the lock folder holding the process id of the program that has
// the port, as ten characters and a line feed, or as a 4-byte binary integer, which is
// read too. A port whose file names a live process is in use; a file
// left by a process that has ended is removed. A file that cannot be read is honoured and
// never removed. Where the folder cannot be written no file is made, but those of others
// are still honoured.
//
// The lock folder is $ORVEX_LOCK_DIR, or /var/lock when that is not set.
std::string PortLockFolder();

// The lock file's name for a device path: the path below /dev with every '/' turned into
// '_' ("/dev/ttyUSB0" -> "LCK..ttyUSB0", "/dev/pts/3" -> "LCK..pts_3").
std::string PortLockName(const std::string& devicePath);

// Takes the lock of `devicePath` (the real device, links resolved). Returns the path of
// the lock file made (to be given to ReleasePortLock), or an empty path when none could be
// made. False when another live process holds the port, or its lock file cannot be read:
// `holder` then names it, as "minicom (process 1234)".
bool TakePortLock(const std::string& devicePath, std::string& lockFile, std::string& holder);

// Removes a lock file that TakePortLock made; an empty path does nothing.
void ReleasePortLock(const std::string& lockFile);
