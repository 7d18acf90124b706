#pragma once

#include <wx/cmndata.h>

class wxStyledTextCtrl;
class wxWindow;

// Print and Page view of the script: the system's print dialog, or a preview window of
// the pages. It keeps the printer choices of the print dialog from one print to the next.
class ScriptPrinter {
  public:
    // `parent` owns the dialogs and the preview; `debugEnabled` traces the page layout;
    // without `showPrintDialog` a print goes to the printer chosen last, unasked.
    ScriptPrinter(wxWindow* parent, wxStyledTextCtrl* editor, bool debugEnabled,
                  bool showPrintDialog);

    // False when the printer or the preview failed (the user has been told).
    bool Print();
    bool Preview();

    wxPrintData& Settings() { return settings; }

  private:
    wxWindow* parent;
    wxStyledTextCtrl* editor;
    bool debugEnabled;
    bool showPrintDialog;
    wxPrintData settings;
};
