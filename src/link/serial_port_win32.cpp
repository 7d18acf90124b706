// The Windows back end of SerialPort. It has no driver behind it yet: every port
// answers that it cannot be had, so the program runs and says so instead of talking to
// an instrument. No handle is ever given out, so the other calls only refuse.

#include "link/serial_backend.h"

namespace serial_backend {

int Open(const std::string&, const SerialParams&, Handle* handle) {
    *handle = kNoHandle;
    return -1;
}

void Close(Handle) {}

int Read(Handle, void*, int) {
    return -1;
}

int Write(Handle, const void*, int) {
    return -1;
}

int WaitForInput(Handle, int) {
    return -1;
}

int SwitchLine(Handle, int, bool) {
    return -1;
}

int GetInputLines(Handle, int* lines) {
    *lines = 0;
    return -1;
}

int SetBreak(Handle, bool) {
    return -1;
}

int SetBaudRate(Handle, int) {
    return -1;
}

int GetErrorTotals(Handle, SerialErrorCounts*) {
    return -1;
}

int GetInputQueue(Handle, int* bytes) {
    *bytes = 0;
    return -1;
}

}  // namespace serial_backend
