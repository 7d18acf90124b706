#pragma once

class PartHandlers;
class wxFrame;
class wxSplitterWindow;
class wxWindow;

// Where the main window stands between runs: its place and size on the screen (fitted to
// the displays there are now) and the height the user gave the output pane. It owns the
// splitter between the editor and the pane.
class FramePlacement {
  public:
    FramePlacement(wxFrame& frame, PartHandlers& handlers);

    // The splitter, for the two areas to be made on.
    wxSplitterWindow* Splitter() const { return splitter; }
    // The editor above, the pane below; the sash keeps the pane at the height it is dragged to.
    void Split(wxWindow* editorArea, wxWindow* paneArea);
    // Puts the window and the sash where they were left (once the window is laid out).
    void Restore();
    // Keeps where they are now, for the next start.
    void Keep();

  private:
    wxFrame& frame;
    PartHandlers& handlers;
    wxSplitterWindow* splitter = nullptr;
    wxWindow* paneArea = nullptr;
};
