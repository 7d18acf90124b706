#include "widgets/port_choice.h"

#include <wx/intl.h>
#include <wx/progdlg.h>
// After progdlg.h, which gives it the style flags.
#include <wx/generic/progdlgg.h>
#include <wx/sizer.h>

#include <algorithm>

#include "link/port_presence.h"
#include "link/port_search.h"
#include "link/port_watch.h"

namespace {

// Often enough that a plugged adapter shows within a second.
constexpr int kPlugWatchMs = 250;

wxString FromUtf8(const std::string& text) {
    return wxString::FromUTF8(text.data(), text.size());
}

wxString StateNote(const FoundPort& state) {
    switch (state.state) {
        case PortState::Free:
            break;
        case PortState::InUse:
            return _("in use");
        case PortState::Denied:
            return _("not permitted");
        case PortState::Failed:
        case PortState::Stuck:
            return _("not usable");
    }
    return {};
}

wxString SystemLabel(const SystemPort& port) {
    return FromUtf8(PortLabel(port, std::string(TranslatedKindWords(port.kind).utf8_str())));
}

}  // namespace

wxString TranslatedKindWords(PortKind kind) {
    switch (kind) {
        case PortKind::Usb:
            return _("USB serial port");
        case PortKind::BuiltIn:
            return _("built-in serial port");
        case PortKind::Pci:
            return _("serial port card");
        case PortKind::Other:
            break;
    }
    return _("serial port");
}

wxArrayString FindSerialPorts() {
    // The toolkit's own progress window on every system: the Windows one runs on a thread
    // of its own, and a search that reaches its end at once could leave this waiting for
    // that thread for ever (seen under Wine, where Program Setup then never opened).
    wxGenericProgressDialog progress(_("Please wait"), _("Search for new serial ports..."),
                                     static_cast<int>(CandidatePortNames().size()), nullptr,
                                     wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    wxArrayString found;
    for (const std::string& name :
         FindOpenablePorts([&progress](int tried) { progress.Update(tried); }))
        found.Add(wxString::FromUTF8(name));
    return found;
}

PortChoice::PortChoice(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize&)
    : wxChoice(parent, id, pos, wxSize(120, -1), 0, nullptr, 0, wxDefaultValidator, "choice"),
      watch(std::make_unique<PortWatch>()),
      plugTimer(this) {
    for (const wxString& port : FindSerialPorts())
        entries.push_back({port, port, false, false, {}});
    for (const std::string& name : CandidatePortNames())
        comDevices.push_back(PortDeviceKey(name));
    AddSystemPorts();
    ShowEntries({});
    if (!entries.empty())
        SetSelection(0);
    FitWidth();
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { FollowPlugging(); });
    if (watch->Watching())
        plugTimer.Start(kPlugWatchMs);
}

PortChoice::~PortChoice() {
    plugTimer.Stop();
}

void PortChoice::AddSystemPorts() {
    std::vector<SystemPort> ports;
    std::vector<std::string> names;
    for (const SystemPort& port : ListSystemPorts()) {
        // A comN that leads to the device already stands for it in the list.
        if (std::count(comDevices.begin(), comDevices.end(), PortDeviceKey(port.device)))
            continue;
        ports.push_back(port);
        names.push_back(port.stableName);
    }
    const std::vector<FoundPort> states = SurveyNamedPorts(names);
    for (size_t i = 0; i < ports.size(); ++i) {
        wxString label = SystemLabel(ports[i]);
        const wxString note = StateNote(states[i]);
        if (!note.empty())
            label += " (" + note + ")";
        entries.push_back({FromUtf8(ports[i].stableName), label, true, false, ports[i].device});
    }
}

void PortChoice::FollowPlugging() {
    if (!watch->TakeChange())
        return;
    const wxString selected = GetSelectedPort();
    std::vector<SystemPort> now = ListSystemPorts();
    for (Entry& entry : entries)
        if (entry.system)
            entry.gone = true;
    for (const SystemPort& port : now) {
        if (std::count(comDevices.begin(), comDevices.end(), PortDeviceKey(port.device)))
            continue;
        const int index = IndexOf(FromUtf8(port.stableName));
        // A kept port that was not there when the list was made takes its name now.
        Entry fresh{FromUtf8(port.stableName), SystemLabel(port), true, false, port.device};
        if (index == wxNOT_FOUND)
            entries.push_back(fresh);
        else
            entries[index] = fresh;
    }
    ShowEntries(selected);
    FitWidth();
}

int PortChoice::IndexOf(const wxString& port) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].port == port)
            return static_cast<int>(i);
    return wxNOT_FOUND;
}

void PortChoice::ShowEntries(const wxString& selected) {
    Clear();
    for (const Entry& entry : entries)
        Append(entry.gone ? wxString::Format(_("%s (unplugged)"), entry.label) : entry.label);
    const int index = IndexOf(selected);
    if (index != wxNOT_FOUND)
        SetSelection(index);
}

void PortChoice::FitWidth() {
    // The names must be readable: the list grows beyond its usual width for them.
    InvalidateBestSize();
    const wxSize best = GetBestSize();
    SetMinSize(wxSize(std::max(120, best.x), best.y));
    if (wxSizer* sizer = GetContainingSizer()) {
        if (wxSizerItem* item = sizer->GetItem(this))
            item->SetRatio(GetMinSize());
        GetParent()->Layout();
    }
}

void PortChoice::SelectPort(const wxString& port, const wxString& note) {
    if (port.empty())
        return;
    int index = IndexOf(port);
    if (index == wxNOT_FOUND) {
        // The same adapter by another of its names ("ttyUSB0", "/dev/ttyUSB0").
        const std::string device = PortDeviceKey(std::string(port.utf8_str()));
        for (size_t i = 0; i < entries.size() && index == wxNOT_FOUND; ++i)
            if (entries[i].system && PortDeviceKey(entries[i].device) == device)
                index = static_cast<int>(i);
    }
    if (index == wxNOT_FOUND) {
        index = 0;
        entries.insert(entries.begin(),
                       Entry{port, wxString::Format(note, port), false, false, {}});
        ShowEntries({});
        FitWidth();
    }
    SetSelection(index);
}

wxString PortChoice::GetSelectedPort() const {
    const int index = GetSelection();
    return index == wxNOT_FOUND ? wxString() : entries[index].port;
}
