#pragma once

// Where the "-d" trace goes on this platform: one finished message, written at once.
void WriteDebugText(const char* text);
