#pragma once

// How many pages a key turns a multi-page dialog, as tabbed dialogs of the desktop do:
// Ctrl+Tab and Ctrl+PageDown one on, Ctrl+Shift+Tab and Ctrl+PageUp one back; 0 for any
// other key, which keeps its usual meaning. `modifiers` are the toolkit's wxMOD_ flags.
int PageStepForKey(int keyCode, int modifiers);
