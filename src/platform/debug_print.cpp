/*
 * Formats a trace into a 256-byte stack buffer, which vsnprintf always ends with a NUL, then hands
 * it to WriteDebugText.
 */
#include "platform/debug_print.h"

#include <cstdarg>
#include <cstdio>

#include "platform/debug_output.h"

void DebugPrint(bool debugEnabled, const char* format, ...) {
    if (!debugEnabled)
        return;
    char buffer[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    WriteDebugText(buffer);
}
