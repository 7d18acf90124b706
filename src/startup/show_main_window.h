#pragma once

class MainFrame;
class wxWindow;

// Builds the main window and shows it at its start size, with the keyboard
// in the script editor. `splash` is the splash screen still up, or null; when it goes
// the keyboard comes back to the editor.
MainFrame* ShowMainWindow(wxWindow* splash);
