#pragma once

#include <wx/dialog.h>

class wxSpinCtrl;

// Asks for a line number between 1 and the script's line count.
class GoToLineDialog : public wxDialog {
  public:
    GoToLineDialog(wxWindow* parent, int currentLine, int lineCount);

    // The number in the field, always within the range.
    int GetLine() const;
    void SetLine(int line);

  private:
    wxSpinCtrl* number = nullptr;
};
