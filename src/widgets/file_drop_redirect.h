#pragma once

#include <wx/dnd.h>
#include <wx/stc/stc.h>

#include <functional>

// A drop target for a styled text control that hands dropped files to `onFiles` and
// leaves dropped text to the control, as its own drop target would. Without it a file
// dragged from a file manager onto the control would land as its name in the text.
class FileDropRedirect : public wxDropTarget {
  public:
    using FilesHandler = std::function<void(const wxArrayString& files)>;
    FileDropRedirect(wxStyledTextCtrl* control, FilesHandler onFiles);

    wxDragResult OnEnter(wxCoord x, wxCoord y, wxDragResult def) override;
    wxDragResult OnDragOver(wxCoord x, wxCoord y, wxDragResult def) override;
    void OnLeave() override;
    wxDragResult OnData(wxCoord x, wxCoord y, wxDragResult def) override;

  private:
    wxStyledTextCtrl* control;
    FilesHandler onFiles;
    wxDataObjectComposite* data;
    wxFileDataObject* files;
    wxTextDataObject* text;
};
