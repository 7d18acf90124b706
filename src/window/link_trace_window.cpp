/*
 * Shows the link trace in a window of its own that follows new records on a timer. Follow asks the
 * trace for the chunks after the last record number it showed and appends their lines in one go.
 * The last line may belong to a chunk that is still growing, so its id, its start in the text and
 * the bytes it shows are kept, letting the next look extend that line or rewrite it. ShowAgain
 * resets that state and redraws everything, as the Hex box and Clear need because every line
 * changes.
 */
#include "window/link_trace_window.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "link/link_trace.h"
#include "text/file_io.h"
#include "window/file_prompt.h"

namespace {
// Often enough to look live, seldom enough to cost nothing while bytes pour in.
constexpr int kFollowMs = 200;
}  // namespace

// The frame's name kName is what ShowFor looks for; floating on the parent keeps it above the main
// window.
LinkTraceWindow::LinkTraceWindow(wxWindow* parent, LinkTrace& trace)
    : wxFrame(parent, wxID_ANY, _("Link Trace"), wxDefaultPosition, wxSize(640, 400),
              wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, kName),
      trace(trace) {
    auto* panel = new wxPanel(this);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    hex = new wxCheckBox(panel, wxID_ANY, _("&Hex"), wxDefaultPosition, wxDefaultSize, 0,
                         wxDefaultValidator, "hex");
    auto* save = new wxButton(panel, wxID_SAVEAS, _("&Save Trace As..."), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "save");
    auto* clear = new wxButton(panel, wxID_CLEAR, _("&Clear"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "clear");
    row->Add(hex, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->AddStretchSpacer();
    row->Add(save, 0, wxALL, 5);
    row->Add(clear, 0, wxALL, 5);
    text = new wxTextCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP | wxTE_RICH2,
                          wxDefaultValidator, "trace");
    // Columns of times and bytes line up only in a fixed-width face.
    text->SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE)));
    column->Add(row, 0, wxEXPAND);
    column->Add(text, 1, wxEXPAND | wxALL, 5);
    panel->SetSizer(column);

    hex->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ShowAgain(); });
    save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSave(); });
    clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        this->trace.Clear();
        ShowAgain();
    });
    // Filled once before the timer starts, so the window opens showing the trace as it is.
    ShowAgain();
    follow.Start(kFollowMs);
}

void LinkTraceWindow::Follow() {
    // A cheap check first: with no new record nothing is copied out of the trace.
    if (trace.Newest() == shown)
        return;
    const auto chunks = trace.Since(shown);
    if (chunks.empty())
        return;
    // The next look asks for records after this one.
    shown = chunks.back().number;
    const bool inHex = hex->GetValue();
    // Lines are joined by line feeds with none after the last, so that the last line can
    // grow by its new bytes alone while a burst goes on arriving.
    std::string add;
    size_t next = 0;
    // The first chunk returned is the one on the last line when the ids match: it grew since the
    // last look.
    if (chunks.front().id == lastId) {
        const TraceChunk& grown = chunks.front();
        // Only the new tail is appended: with 3 bytes shown and 5 now, substr(3) adds 2. In hex a
        // space keeps the new bytes apart from the ones shown, but not on a line that showed none.
        if (grown.bytes.size() >= lastBytes) {
            const std::string tail = TraceBytes(grown.bytes.substr(lastBytes), inHex);
            add = (inHex && lastBytes > 0 && !tail.empty() ? " " : "") + tail;
        } else {  // its front went out of the ring meanwhile: the line is written again
            text->Remove(lastLineStart, text->GetLastPosition());
            add = TraceLine(grown, inHex);
        }
        lastBytes = grown.bytes.size();
        next = 1;
    }
    for (; next < chunks.size(); ++next) {
        // A line feed goes before each new line except the very first one in an empty control.
        if (!add.empty() || !text->IsEmpty())
            add += '\n';
        // Only the final chunk becomes the growable last line; its start is the text's end plus
        // what add holds so far, including the line feed just added.
        if (next + 1 == chunks.size()) {
            // The text is ASCII: a byte of it is a position of the control.
            lastLineStart = text->GetLastPosition() + static_cast<long>(add.size());
            lastId = chunks[next].id;
            lastBytes = chunks[next].bytes.size();
        }
        add += TraceLine(chunks[next], inHex);
    }
    // One append for all the new lines, then the view scrolls to the newest.
    text->AppendText(wxString::FromUTF8(add));
    text->ShowPosition(text->GetLastPosition());
}

void LinkTraceWindow::ShowAgain() {
    text->Clear();
    // With shown at zero, Follow asks for every record the trace still holds.
    shown = 0;
    lastId = 0;
    lastBytes = 0;
    Follow();
}

wxString LinkTraceWindow::Shown() const {
    return text->GetValue();
}

void LinkTraceWindow::OnSave() {
    const auto path = PromptForFile(
        this, {true, _("Save Trace As"), ".", _("text files (*.txt)|*.txt|All files (*)|*")});
    if (!path)
        return;
    std::string error;
    // The file gets the whole trace in the current hex setting, not the text in the control; on
    // failure the message names the path and the reason.
    if (!ReplaceFileContents(path->utf8_string(), TraceText(trace.Since(0), hex->GetValue()),
                             error))
        wxMessageBox(wxString::Format(_("The trace cannot be saved in %s:\n%s"), *path,
                                      wxString::FromUTF8(error)),
                     _("Link Trace"), wxOK | wxICON_ERROR, this);
}

void LinkTraceWindow::ShowFor(wxWindow* parent, LinkTrace& trace) {
    // At most one trace window per parent: an open one is raised instead.
    if (wxWindow* open = FindWindowByName(kName, parent)) {
        open->Raise();
        return;
    }
    (new LinkTraceWindow(parent, trace))->Show();
}
