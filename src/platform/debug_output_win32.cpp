#include "platform/debug_output.h"

#include <windows.h>

// The system's debug channel, which a debugger or a viewer of debug output shows as it
// comes: a program with windows has no standard error to write to.
void WriteDebugText(const char* text) {
    OutputDebugStringA(text);
}
