#pragma once

// printf-style trace, written to standard error only when "-d" was given. A message
// is cut to its first 255 characters, so one runaway call cannot flood the trace.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
