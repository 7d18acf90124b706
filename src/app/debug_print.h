#pragma once

// printf-style trace, written only when "-d" was given, to the platform's debug output
// (debug_output.h: standard error, on Windows the system's debug channel). A message is
// cut to its first 255 characters, so one runaway call cannot flood the trace.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
