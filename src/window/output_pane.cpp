#include "window/output_pane.h"

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>

#include <string>

#include "editor/text_styler.h"
#include "window/command_ids.h"
#include "window/restyle_range.h"

OutputPane::OutputPane(wxWindow* parent) {
    area = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxTAB_TRAVERSAL | wxNO_BORDER, "pane_area");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticLine(area, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                                "message"),
               0, wxEXPAND | wxALL, 1);
    sizer->Add(new wxStaticText(area, wxID_ANY, _("Script and connection state"), wxDefaultPosition,
                                wxDefaultSize, wxALIGN_CENTRE, "message"),
               0, wxEXPAND | wxALL, 1);
    control = new wxStyledTextCtrl(area, ID_STATE_PANE, wxDefaultPosition, wxSize(10, 60),
                                   wxNO_FULL_REPAINT_ON_RESIZE, "stcwindow");
    control->SetMarginWidth(1, 20);
    control->SetLexer(wxSTC_LEX_CONTAINER);
    control->StyleSetSpec(1, "fore:#007f00,bold,face:Arial,size:12");
    control->StyleSetSpec(10, "fore:#ff0000,bold,face:Arial,size:12");
    control->SetReadOnly(true);
    control->SetUseHorizontalScrollBar(false);
    sizer->Add(control, 1, wxEXPAND | wxALL, 2);  // the pane's height is the sash's
    area->SetSizer(sizer);
}

// Always at the end, even when the user has clicked somewhere into the pane, so messages
// never interleave.
void OutputPane::Append(const wxString& text) {
    control->SetReadOnly(false);
    control->AppendText(text);
    control->GotoPos(control->GetLength());
    control->ScrollToLine(control->GetLineCount());
    control->SetReadOnly(true);
}

void OutputPane::Clear() {
    control->SetReadOnly(false);
    control->SetText(wxString());
    control->SetReadOnly(true);
}

// Scans only from the line that holds the old styled end: a new message costs the same
// however long the pane has grown.
void OutputPane::Style(int position) {
    const int start = RestyleStart(control, control->GetEndStyled());
    if (position <= start)
        return;
    const wxCharBuffer text = control->GetTextRangeRaw(start, position);
    std::string styles;
    StyleOutputText(std::string_view(text.data(), text.length()), styles);
    ApplyStyles(control, start, styles);
}

void OutputPane::ShowLineNumbers(bool shown) {
    control->SetMarginWidth(1, shown ? 20 : 0);
}
