#pragma once

#include <wx/app.h>
#include <wx/intl.h>

#include "startup/command_line.h"

class EditorApp : public wxApp {
  public:
    // The command line is read before the toolkit starts (see main), so that "-h" and a
    // wrong option work where no window system is at hand; start-up acts on what it chose.
    static void UseCommandLine(const CommandLineChoice& choice);

    bool OnInit() override;

  private:
    wxLocale locale;
};

wxDECLARE_APP(EditorApp);
