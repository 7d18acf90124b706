// What the main window keeps between runs of its own layout: its place on the screen and
// the height the user gave the output pane.
#include <wx/display.h>
#include <wx/splitter.h>

#include "app/config_store.h"
#include "app/main_frame.h"

namespace {
// The least size of the main window; EditorApp makes it the window's size hints.
constexpr int kMinWidth = 500;
constexpr int kMinHeight = 600;

ScreenRect ToScreenRect(const wxRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}
}  // namespace

void MainFrame::SplitEditorAndPane(wxWindow* editorArea) {
    // A pane above its least height also keeps a double click on the sash from closing it.
    splitter->SetMinimumPaneSize(kMinPaneHeight);
    splitter->SetSashGravity(1.0);  // the editor takes what the window gains or loses
    splitter->SplitHorizontally(editorArea, paneArea);
    splitter->Bind(wxEVT_SPLITTER_SASH_POS_CHANGED, [this](wxSplitterEvent& event) {
        event.Skip();
        ConfigStore store;
        StorePaneHeight(
            splitter->GetClientSize().y - event.GetSashPosition() - splitter->GetSashSize(), store);
        store.Flush();
    });
}

void MainFrame::RestorePlacement() {
    if (const auto kept = LoadWindowPlacement(ConfigStore())) {
        std::vector<ScreenRect> displays;
        for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
            displays.push_back(ToScreenRect(wxDisplay(i).GetClientArea()));
        const ScreenRect rect = FitOnDisplays(kept->rect, displays, kMinWidth, kMinHeight);
        SetSize(rect.x, rect.y, rect.width, rect.height);
        if (kept->maximized)
            Maximize();
    }
    // The sash can be placed once the splitter has its size; from then on the sash's
    // gravity keeps the pane's height when the window changes size.
    Layout();
    const int paneHeight = LoadPaneHeight(ConfigStore(), paneArea->GetBestSize().y);
    splitter->SetSashPosition(splitter->GetClientSize().y - paneHeight - splitter->GetSashSize());
}

void MainFrame::KeepPlacement() {
    ConfigStore store;
    WindowPlacement placement;
    placement.maximized = IsMaximized();
    if (placement.maximized) {
        // The normal place is the one kept from before; only the flag changes.
        if (const auto kept = LoadWindowPlacement(store))
            placement.rect = kept->rect;
        else
            placement.rect = {0, 0, kMinWidth, kMinHeight};
    } else {
        placement.rect = ToScreenRect(GetRect());
    }
    StoreWindowPlacement(placement, store);
    store.Flush();
}
