#pragma once

#include <wx/string.h>

#include <memory>

class wxHtmlHelpController;
class wxWindow;

// The Help menu: the help book in the toolkit's help window, and About. It owns the help
// controller, which goes before the window that owns this.
class ProgramHelp {
  public:
    ProgramHelp(wxWindow* parent, const wxString& bookPath);
    ~ProgramHelp();
    ProgramHelp(const ProgramHelp&) = delete;
    ProgramHelp& operator=(const ProgramHelp&) = delete;

    // The book's contents; a book that cannot be read is named in a message instead.
    void ShowContents();
    void ShowAbout();

    wxHtmlHelpController* Controller() const { return help.get(); }

  private:
    wxWindow* parent;
    wxString bookPath;
    std::unique_ptr<wxHtmlHelpController> help;
};
