#pragma once

#include <functional>
#include <string>

class IoDevice;

// Called by the waiting loops of the link between two waits on the device, so that the
// window stays painted. A GUI passes a function that lets its events run (behind a guard
// of its own); a test passes nothing.
using LinkIdle = std::function<void()>;

// Reads one reply line: the bytes before `terminator`, collected until the terminator
// arrives, a read fails, or `timeoutMs` (counted from this call) have passed. Between
// reads it waits on the device for up to `pauseMs`, so a reply is read as soon as it
// arrives. Bytes after the terminator stay queued for the next reader. Returns the bytes
// without the terminator; empty when nothing came.
std::string ReadReplyLine(IoDevice& device, char terminator, int timeoutMs,
                          const LinkIdle& idle = {}, int pauseMs = 100);
