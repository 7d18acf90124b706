#pragma once

class wxString;
class wxStyledTextCtrl;
class wxWindow;

// The output pane "Script and connection state" under its title: a read-only text where
// the link and the document report, messages that begin with "!" in red. It owns the
// panel that holds the title and the text.
class OutputPane {
  public:
    explicit OutputPane(wxWindow* parent);

    wxWindow* Area() const { return area; }
    wxStyledTextCtrl* Control() const { return control; }

    // Writes one message at the end, whatever the user has clicked into meanwhile.
    void Append(const wxString& text);
    void Clear();
    // Colours the messages up to `position` (the control asks when it draws).
    void Style(int position);
    void ShowLineNumbers(bool shown);

  private:
    wxWindow* area = nullptr;
    wxStyledTextCtrl* control = nullptr;
};
