#pragma once

#include "link/io_device.h"

// The last failure of a serial operation on the calling thread, as the back ends keep it
// for SerialPort to fetch. Searches run each port on a thread of its own that ends when
// its try does; the storage is therefore plain bytes without a destructor, since on
// Windows a thread's own storage is freed before the destructors of what it holds run,
// and a string kept there would be freed a second time. A text beyond 1,023 bytes is cut
// at the last whole character.
void KeepThreadFailure(const DeviceFailure& failure);
DeviceFailure ThreadFailure();
