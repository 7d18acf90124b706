#pragma once

#include <functional>
#include <string>
#include <string_view>

// Turns scanner tokens into one style byte per text byte, ready for the control's
// SetStylingEx. `text` holds the control's own bytes and is followed by a NUL (as in
// the control's buffers and in std::string). A NUL inside it (pasted or received)
// ends no scan: it is one byte of class Other, and scanning goes on after it.

// Script text. `onCommand` is told the end offset (first byte after the token) and the
// name of every known command scanned.
using CommandSeen = std::function<void(size_t tokenEnd, const char* name)>;
void StyleScriptText(std::string_view text, std::string& styles, const CommandSeen& onCommand = {});

// Output pane text.
void StyleOutputText(std::string_view text, std::string& styles);
