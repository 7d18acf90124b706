#pragma once

#include <cstdint>

// Parity modes; the letter of a mode is its entry in "NOEMS".
enum Parity : int32_t {
    ParityNone = 0,
    ParityOdd = 1,
    ParityEven = 2,
    ParityMark = 3,
    ParitySpace = 4,
};

// 'N', 'O', 'E', 'M' or 'S'; '?' for a value outside the five modes.
char ParityLetter(int32_t parity);

// Line parameters of a serial port.
struct SerialParams {
    int32_t baud = 19200;
    int32_t parity = ParityNone;
    uint8_t dataBits = 8;
    uint8_t stopBits = 1;  // 1 or 2
    uint8_t rtsCts = 0;    // hardware handshake
    uint8_t xonXoff = 0;   // software handshake
};
