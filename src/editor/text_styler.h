#pragma once

#include <functional>
#include <string>

// Turns scanner tokens into one style byte per text byte, ready for the control's
// SetStylingEx. `text` is NUL-terminated and holds the control's own bytes.

// Script text. `onCommand` is told the end offset (first byte after the token) and the
// name of every known command scanned.
using CommandSeen = std::function<void(size_t tokenEnd, const char* name)>;
void StyleScriptText(const char* text, std::string& styles, const CommandSeen& onCommand = {});

// Output pane text.
void StyleOutputText(const char* text, std::string& styles);
