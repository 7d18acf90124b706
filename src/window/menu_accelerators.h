#pragma once

#include <wx/accel.h>

#include <vector>

class wxMenuBar;
class wxStyledTextCtrl;

// Every accelerator the menus carry, each with its command id, read from the menu bar
// itself so that an item added later is covered without a second list to keep.
std::vector<wxAcceleratorEntry> MenuAccelerators(const wxMenuBar* bar);

// The styled text control acts on many keys before the menus see them (Ctrl-L cuts
// the line, Ctrl-A selects all). Removing the menus' keys from its key map lets them
// reach their commands; every other key keeps the control's own meaning.
void YieldKeysToMenus(wxStyledTextCtrl* control, const std::vector<wxAcceleratorEntry>& keys);
