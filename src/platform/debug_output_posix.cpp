#include "platform/debug_output.h"

#include <cstdio>

// Standard error, unbuffered in effect: a trace that stops short of a crash still
// shows its last message.
void WriteDebugText(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}
