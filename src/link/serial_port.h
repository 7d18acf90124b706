#pragma once

#include <cstdint>
#include <string>

#include "link/serial_port_base.h"

class LinkTrace;

// The serial line device. The platform work is done by the back end (serial_backend.h);
// this class keeps the parameters, the name and the error counters.
//
// Open codes: 0 open and configured; -1 the device cannot be opened (no such port, not a
// terminal, or in use: the port is always opened for exclusive use, also against other
// processes); -2 the line parameters were refused. (-3, -5 and -6 are reserved for back
// ends that can fail in creating their completion event, time-outs or queues.) After any
// failed open the device is closed and LastFailure says why. Open on an open device
// closes it first.
class SerialPort : public SerialPortBase {
  public:
    // Longest device name kept; a longer one is cut.
    static constexpr size_t kMaxNameLength = 31;

    SerialPort() = default;
    ~SerialPort() override;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // `name` is a port name as the settings hold it ("com1", "ttyUSB0", a path; see
    // port_names.h).
    int Close() override;
    int Open(const char* name, const SerialParams* params) override;
    int Ioctl(int command, void* argument) override;
    int IsOpen() override;
    int Read(void* buffer, int count) override;
    int Write(const void* buffer, int count) override;
    int WaitForInput(int timeoutMs) override;
    DeviceFailure LastFailure() const override { return failure_; }

    int AssignLines(int mask) override;
    int ClearLines(int mask) override;
    int GetLines(int* state) override;
    int DescribeSettings(char* buffer, int size) override;
    int SendBreak(int quarterSeconds) override;
    int SetBaudRate(int baud) override;
    int SetLines(int mask) override;

    // Every byte read and written from the next open on goes into `trace` as well (null:
    // nowhere). The trace must outlive the port's use of it.
    void SetTrace(LinkTrace* trace) { trace_ = trace; }

    const SerialParams& params() const { return params_; }
    // The name given to the last open that reached the device, at most 31 characters.
    const std::string& name() const { return name_; }

  private:
    // Reads the driver's error totals and turns the change since the last reading into
    // "present" errors, which are added to the counters. False when they cannot be read.
    bool ReadErrorState(SerialErrorCounts& present);
    int SwitchLines(int mask, bool on);
    // Keeps the back end's reason when `result` reports a failure; returns `result`.
    int Noted(int result);

    SerialParams params_;
    std::string name_;
    LinkTrace* trace_ = nullptr;
    intptr_t handle_ = -1;  // the back end's handle; -1 while closed
    SerialErrorCounts counts_;
    SerialErrorCounts driverTotals_;  // the driver's totals at the last reading
    DeviceFailure failure_;
};
