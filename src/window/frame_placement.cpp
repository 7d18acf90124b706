#include "window/frame_placement.h"

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/splitter.h>

#include <algorithm>
#include <vector>

#include "window/config_store.h"
#include "window/part_handlers.h"

namespace {
// The size a new window starts at, and the least size it may be given. Both are in the
// screen's points and are cut to the screen's work area: at two pixels a point a
// 1024-pixel screen is 512 points high, and a window taller than that could be neither
// made smaller nor maximised, its status bar off the screen.
constexpr int kStartWidth = 500;
constexpr int kStartHeight = 600;
constexpr int kMinWidth = 400;
constexpr int kMinHeight = 300;

ScreenRect ToScreenRect(const wxRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// The work area (the screen less the desktop's panels) of the display the window is on,
// or of the first display while the window is on none yet.
ScreenRect WorkAreaOf(const wxWindow* window) {
    const int index = wxDisplay::GetFromWindow(window);
    return ToScreenRect(
        wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea());
}
}  // namespace

FramePlacement::FramePlacement(wxFrame& frame, PartHandlers& handlers)
    : frame(frame), handlers(handlers) {
    splitter = new wxSplitterWindow(&frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxSP_3DSASH | wxSP_LIVE_UPDATE, "splitter");
}

void FramePlacement::Split(wxWindow* editorArea, wxWindow* pane) {
    paneArea = pane;
    // A pane above its least height also keeps a double click on the sash from closing it.
    splitter->SetMinimumPaneSize(kMinPaneHeight);
    splitter->SetSashGravity(1.0);  // the editor takes what the window gains or loses
    splitter->SplitHorizontally(editorArea, paneArea);
    handlers.Bind(splitter, wxEVT_SPLITTER_SASH_POS_CHANGED, [this](wxSplitterEvent& event) {
        event.Skip();
        ConfigStore store;
        StorePaneHeight(
            splitter->GetClientSize().y - event.GetSashPosition() - splitter->GetSashSize(), store);
        store.Flush();
    });
}

void FramePlacement::Restore() {
    const ScreenRect workArea = WorkAreaOf(&frame);
    const int minWidth = std::min(kMinWidth, workArea.width);
    const int minHeight = std::min(kMinHeight, workArea.height);
    frame.SetSizeHints(minWidth, minHeight);
    // The system places a new window; only its size is ours.
    const ScreenRect start = FitOnDisplays({workArea.x, workArea.y, kStartWidth, kStartHeight},
                                           {workArea}, minWidth, minHeight);
    frame.SetSize(start.width, start.height);
    if (const auto kept = LoadWindowPlacement(ConfigStore())) {
        std::vector<ScreenRect> displays;
        for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
            displays.push_back(ToScreenRect(wxDisplay(i).GetClientArea()));
        const ScreenRect rect = FitOnDisplays(kept->rect, displays, minWidth, minHeight);
        frame.SetSize(rect.x, rect.y, rect.width, rect.height);
        if (kept->maximized)
            frame.Maximize();
    }
    // The sash can be placed once the splitter has its size; from then on the sash's
    // gravity keeps the pane's height when the window changes size.
    frame.Layout();
    const int paneHeight = LoadPaneHeight(ConfigStore(), paneArea->GetBestSize().y);
    splitter->SetSashPosition(splitter->GetClientSize().y - paneHeight - splitter->GetSashSize());
}

void FramePlacement::Keep() {
    ConfigStore store;
    WindowPlacement placement;
    placement.maximized = frame.IsMaximized();
    if (placement.maximized) {
        // The normal place is the one kept from before; only the flag changes.
        if (const auto kept = LoadWindowPlacement(store))
            placement.rect = kept->rect;
        else
            placement.rect = {0, 0, kStartWidth, kStartHeight};
    } else {
        placement.rect = ToScreenRect(frame.GetRect());
    }
    StoreWindowPlacement(placement, store);
    store.Flush();
}
