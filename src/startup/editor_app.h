#pragma once

#include <wx/app.h>
#include <wx/intl.h>

#include "startup/command_line.h"

class EditorApp : public wxApp {
  public:
    EditorApp() = default;
    // The command line is read before the toolkit starts (see main), so that "-h" and a
    // wrong option work where no window system is at hand; start-up acts on what it chose.
    explicit EditorApp(const CommandLineChoice& choice) : commandLine(choice) {}

    bool OnInit() override;

  private:
    const CommandLineChoice commandLine;
    wxLocale locale;
};

wxDECLARE_APP(EditorApp);
