#pragma once

// The platform half of SerialPort: one implementation per system, in a file of its own
// (serial_port_posix.cpp, serial_port_win32.cpp). Every function works on a handle that the back
// end's Open gave out.

#include <cstdint>
#include <string>

#include "link/io_device.h"
#include "link/serial_params.h"
#include "link/serial_port_base.h"

namespace serial_backend {

using Handle = intptr_t;
constexpr Handle kNoHandle = -1;

// 0 with `*handle` set; -1 when the port cannot be had (absent, not a serial device, in
// use, locked by another program); -2 when it refused the parameters; -3, -5 or -6 when
// the completion event, the time-outs or the queues could not be had (Windows). Nothing
// is left open after a failure.
int Open(const std::string& name, const SerialParams& params, Handle* handle);
void Close(Handle handle);
int Read(Handle handle, void* buffer, int count);
int Write(Handle handle, const void* buffer, int count);
int WaitForInput(Handle handle, int timeoutMs);
// Switches one output line (LineDtr or LineRts). 0 or -1.
int SwitchLine(Handle handle, int line, bool on);
// The input lines as SerialLine bits. 0 or -1.
int GetInputLines(Handle handle, int* lines);
int SetBreak(Handle handle, bool on);
int SetBaudRate(Handle handle, int baud);
// The driver's error totals since it started counting. 0 or -1.
int GetErrorTotals(Handle handle, SerialErrorCounts* totals);
int GetInputQueue(Handle handle, int* bytes);

// Why the last Open, Read, Write or WaitForInput of this thread that failed did so.
DeviceFailure LastFailure();

}  // namespace serial_backend
