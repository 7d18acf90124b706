// The output pane "Script and connection state": where the instrument link reports.
#include <wx/sizer.h>

#include "editor/text_styler.h"
#include "window/command_ids.h"
#include "window/main_frame.h"
#include "window/restyle_range.h"

void MainFrame::CreateStatePane(wxWindow* parent, wxSizer* sizer) {
    StatePane = new wxStyledTextCtrl(parent, ID_STATE_PANE, wxDefaultPosition, wxSize(10, 60),
                                     wxNO_FULL_REPAINT_ON_RESIZE, "stcwindow");
    StatePane->SetMarginWidth(1, 20);
    StatePane->SetLexer(wxSTC_LEX_CONTAINER);
    StatePane->StyleSetSpec(1, "fore:#007f00,bold,face:Arial,size:12");
    StatePane->StyleSetSpec(10, "fore:#ff0000,bold,face:Arial,size:12");
    StatePane->SetReadOnly(true);
    StatePane->SetUseHorizontalScrollBar(false);
    sizer->Add(StatePane, 1, wxEXPAND | wxALL, 2);  // the pane's height is the sash's
}

// A message always goes to the end of the pane, even when the user has clicked
// somewhere into it, so messages never interleave.
void MainFrame::AppendState(const wxString& text) {
    StatePane->SetReadOnly(false);
    StatePane->AppendText(text);
    StatePane->GotoPos(StatePane->GetLength());
    StatePane->ScrollToLine(StatePane->GetLineCount());
    StatePane->SetReadOnly(true);
}

void MainFrame::OnClearState(wxCommandEvent&) {
    StatePane->SetReadOnly(false);
    StatePane->SetText(wxString());
    StatePane->SetReadOnly(true);
}

// Styles the pane up to `position`, scanning only from the line that holds the old
// styled end: a new message costs the same however long the pane has grown.
void MainFrame::StyleStatePane(int position) {
    const int start = RestyleStart(StatePane, StatePane->GetEndStyled());
    if (position <= start)
        return;
    const wxCharBuffer text = StatePane->GetTextRangeRaw(start, position);
    std::string styles;
    StyleOutputText(std::string_view(text.data(), text.length()), styles);
    ApplyStyles(StatePane, start, styles);
}
