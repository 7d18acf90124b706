#include "widgets/file_drop_redirect.h"

FileDropRedirect::FileDropRedirect(wxStyledTextCtrl* control, FilesHandler onFiles)
    : control(control),
      onFiles(std::move(onFiles)),
      data(new wxDataObjectComposite),
      files(new wxFileDataObject),
      text(new wxTextDataObject) {
    // Files first: a file manager offers a file's name as text as well.
    data->Add(files, true);
    data->Add(text);
    SetDataObject(data);  // the target owns the composite, which owns its parts
}

wxDragResult FileDropRedirect::OnEnter(wxCoord x, wxCoord y, wxDragResult def) {
    return control->DoDragEnter(x, y, def);
}

wxDragResult FileDropRedirect::OnDragOver(wxCoord x, wxCoord y, wxDragResult def) {
    return control->DoDragOver(x, y, def);
}

void FileDropRedirect::OnLeave() {
    control->DoDragLeave();
}

wxDragResult FileDropRedirect::OnData(wxCoord x, wxCoord y, wxDragResult def) {
    if (!GetData())
        return wxDragNone;
    if (data->GetReceivedFormat() == wxDataFormat(wxDF_FILENAME)) {
        control->DoDragLeave();
        onFiles(files->GetFilenames());
        return wxDragCopy;
    }
    return control->DoDropText(x, y, text->GetText()) ? def : wxDragNone;
}
