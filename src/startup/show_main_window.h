#pragma once

class MainFrame;
struct StartupValues;
class wxWindow;

// Builds the main window with what start-up decided and shows it at its start size, with the
// keyboard in the script editor. `splash` is the splash screen still up, or null; when it goes the
// keyboard comes back to the editor.
MainFrame* ShowMainWindow(const StartupValues& values, wxWindow* splash);
