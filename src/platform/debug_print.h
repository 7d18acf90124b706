#pragma once

// printf-style trace, written only when `debugEnabled` ("-d") is set, to the platform's
// debug output (debug_output.h: standard error, on Windows the system's debug channel).
// The caller passes the switch in, so code that traces needs no start-up state of its own.
// A message is cut to its first 255 characters, so one runaway call cannot flood the trace.
void DebugPrint(bool debugEnabled, const char* format, ...) __attribute__((format(printf, 2, 3)));
