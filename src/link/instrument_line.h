#pragma once

#include <string>

#include "link/instrument_identity.h"
#include "link/reply_reader.h"

class IoDevice;
class SerialPort;

// Opening the line to an instrument and asking it who it is: the same steps for the
// window and for the command line.

// How long the identification may take to arrive.
inline constexpr int kIdentifyTimeoutMs = 500;

// Opens the port at the device's usual rate and then switches to the instrument's 38400
// baud, as the instrument interface expects; a refused switch shows up in the
// identification. Returns the port's open code (0, or negative; see SerialPort).
int OpenInstrumentLine(SerialPort& port, const std::string& name);

// Starts on a quiet line (quiet_line.h), writes the identification query and reads the
// answer. Lines that come first and are no identification are what an earlier exchange
// left: the instrument answers in order, so they are dropped (counted in `reply.dropped`)
// and the reading goes on. True when a complete answer was read and understood; `reply`
// keeps what came (its end says why it is not complete), and a failed write leaves it
// LineLost. No answer in time leaves the answer owed.
bool QueryInstrumentIdentity(IoDevice& device, InstrumentIdentity& identity, ReplyLine& reply,
                             const LinkIdle& idle = {});
