/*
 * Application object that starts the editor and owns its locale.
 */
#pragma once

#include <wx/app.h>
#include <wx/intl.h>

class EditorApp : public wxApp {
  public:
    bool OnInit() override;

  private:
    wxLocale locale;
};

wxDECLARE_APP(EditorApp);
