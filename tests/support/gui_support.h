#pragma once

#include <functional>
#include <string>

class wxWindow;

// Lets the toolkit handle every pending event (paint, size, idle) a few times over.
void PumpEvents();
// Lets the toolkit run until `done` holds (true) or `ms` milliseconds have passed (false).
bool PumpUntil(const std::function<bool()>& done, int ms = 4000);

// Saves what `window` shows on screen as a PNG in the build directory, for people to
// look at; returns the path written, or empty when the capture failed.
std::string SaveScreenshot(wxWindow* window, const std::string& name);
