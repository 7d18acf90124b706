#pragma once

#include <cstdint>

#include "link/io_device.h"

// Modem lines; several may be combined. The values are those of the Linux modem bits.
enum SerialLine : int {
    LineDtr = 0x002,   // data terminal ready (output)
    LineRts = 0x004,   // request to send (output)
    LineCts = 0x020,   // clear to send (input)
    LineDcd = 0x040,   // data carrier detect (input)
    LineRing = 0x080,  // ring indicator (input)
    LineDsr = 0x100,   // data set ready (input)
};

// Line errors counted since the port was opened.
struct SerialErrorCounts {
    int32_t breaks = 0;
    int32_t framingErrors = 0;
    int32_t overruns = 0;
    int32_t parityErrors = 0;
};

// Commands of SerialPort::Ioctl. Each error query reads the line's error state (which
// clears it), adds 1 to the counter of each error that is present, and returns 0, or -1
// with nothing changed when the state cannot be read.
enum SerialIoctl : int {
    IoctlSendBreak = 0,          // argument ignored; a break of 250 ms, result as SendBreak
    IoctlGetErrorCounts = 256,   // SerialErrorCounts*: all four counters
    IoctlGetBreak = 257,         // int*: 1 when a break is present, else 0
    IoctlGetFramingError = 258,  // int*
    IoctlGetOverrun = 259,       // int*
    IoctlGetParityError = 260,   // int*
    IoctlGetInQueue = 261,       // int*: received bytes waiting to be read
};

// A serial device: a byte stream with modem lines, break and baud rate.
class SerialPortBase : public IoDevice {
  public:
    // DTR on exactly when `mask` holds LineDtr, then RTS likewise. Both are always set;
    // the result is that of the RTS change: 0 or -1.
    virtual int AssignLines(int mask) = 0;
    // Switches off the lines named in `mask` (LineDtr, LineRts; other bits ignored).
    // 0 when the last change made succeeded; -1 when it failed or `mask` names neither.
    virtual int ClearLines(int mask) = 0;
    // Stores the input lines (LineCts, LineDsr, LineRing, LineDcd) in `*state`; 0 or -1
    // (then `*state` is 0).
    virtual int GetLines(int* state) = 0;
    // "<stop bits><parity letter><data bits> <baud> <name>", e.g. "1N8 19200 com1", into
    // `buffer` of `size` characters. The text's length, or negative when it did not fit.
    virtual int DescribeSettings(char* buffer, int size) = 0;
    // Holds a break for `quarterSeconds` x 250 ms (0 or less counts as 1). 0 or -1.
    virtual int SendBreak(int quarterSeconds) = 0;
    // Changes the rate of an open port; only the rates of kStandardBaudRates are taken,
    // others return -1 and change nothing. 0 or -1.
    virtual int SetBaudRate(int baud) = 0;
    // Switches on the lines named in `mask`; results as ClearLines.
    virtual int SetLines(int mask) = 0;
};

// The rates SetBaudRate accepts.
inline constexpr int kStandardBaudRates[] = {1200,  2400,   4800,   9600,   19200, 38400,
                                             57600, 115200, 230400, 460800, 921600};
bool IsStandardBaudRate(int baud);
