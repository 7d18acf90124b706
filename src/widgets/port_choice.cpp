#include "widgets/port_choice.h"

#include <wx/intl.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>

#include <algorithm>

#include "link/port_search.h"

wxArrayString FindSerialPorts() {
    wxProgressDialog progress(_("Please wait"), _("Search for new serial ports..."),
                              static_cast<int>(CandidatePortNames().size()), nullptr,
                              wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    wxArrayString found;
    for (const std::string& name :
         FindOpenablePorts([&progress](int tried) { progress.Update(tried); }))
        found.Add(wxString::FromUTF8(name));
    return found;
}

PortChoice::PortChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize&)
    : wxChoice(parent, id, pos, wxSize(120, -1), 0, nullptr, 0, wxDefaultValidator, "choice") {
    ports = FindSerialPorts();
    for (const wxString& port : ports)
        Append(port);
    if (!ports.empty())
        SetSelection(0);
}

void PortChoice::SelectPort(const wxString& port, const wxString& note) {
    if (port.empty())
        return;
    int index = ports.Index(port);
    if (index == wxNOT_FOUND) {
        index = 0;
        ports.Insert(port, 0);
        Insert(wxString::Format(note, port), 0);
        // The note must be readable: the list grows beyond its usual width for it.
        InvalidateBestSize();
        const wxSize best = GetBestSize();
        SetMinSize(wxSize(std::max(120, best.x), best.y));
        if (wxSizer* sizer = GetContainingSizer()) {
            if (wxSizerItem* item = sizer->GetItem(this))
                item->SetRatio(GetMinSize());
            GetParent()->Layout();
        }
    }
    SetSelection(index);
}

wxString PortChoice::GetSelectedPort() const {
    const int index = GetSelection();
    return index == wxNOT_FOUND ? wxString() : ports[index];
}
