#pragma once

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/icon.h>
#include <wx/window.h>

#include <array>
#include <memory>

class wxDC;

// A square tool of the tool bar: shows an icon, lights up with a raised edge under the
// mouse, sinks while pressed, and sends the menu command of its own id when a mouse
// button is released over it. It draws itself double-buffered, so it never flickers.
class wxMTBButton : public wxWindow {
  public:
    enum State { kNormal = 0, kHover = 1, kPressed = 2, kDisabled = 3 };

    // The pictures are XPM data; any of them may be null. Without a disabled picture
    // the normal one is shown while the tool is disabled.
    wxMTBButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                const char* const* normal, const char* const* hover, const char* const* pressed,
                const char* const* disabled);
    ~wxMTBButton() override;

    // The native window stays enabled (it keeps its tool tip); the tool itself ignores
    // the mouse while it is disabled.
    bool Enable(bool enable = true) override;

    // A click on a tool runs its command and leaves the focus where the user is typing.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    virtual void DoDisable();
    virtual void DoEnable();
    virtual bool IsPressed();
    virtual void OnPaint(wxPaintEvent& event);
    virtual void OnEraseBackground(wxEraseEvent& event);
    virtual void OnMouse(wxMouseEvent& event);
    virtual void OnSize(wxSizeEvent& event);
    // Sinks the tool; false when it already was.
    virtual bool Press();
    // Raises a sunk tool; false when it was not sunk.
    virtual bool Release();
    // The same pictures with twice the pixels in each direction (XPM data, any may be
    // null), shown on screens with more than one pixel per point.
    void SetSharpPictures(const char* const* normal, const char* const* hover,
                          const char* const* pressed, const char* const* disabled);
    // Text along the bottom edge; a caption wider than the tool widens it.
    virtual void SetCaption(const wxString& text);
    virtual void Render();

    // Renders and shows the result at once.
    void Repaint();

    int GetState() const { return state; }
    bool IsToolEnabled() const { return enabled; }

    // Draw the bar's background behind the icon instead of the button face.
    bool transparent = false;

  protected:
    // mode 2: raised edge, mode 0: sunken edge.
    void DrawFrame(wxDC& dc, int mode);
    // Fills the buffer with what lies behind the tool; used by the separator as well.
    void DrawBackground(wxDC& dc);
    // The command a click sends: the tool's id, on its way to the window that owns
    // the bar.
    wxCommandEvent MakeCommand();
    void SendCommand(wxCommandEvent& command);
    // Sends the command, then shows the tool's new state if the command left it there.
    void SendAndRepaint(wxCommandEvent& command);
    // A mouse button let go over the tool (`inside`) or elsewhere after a press on it:
    // the tool rises and, let go over it, runs its command.
    virtual void OnMouseRelease(bool inside);
    // True while the tool stays sunk wherever the mouse goes.
    virtual bool StaysSunk() const { return false; }
    bool IsInside(const wxMouseEvent& event) const;
    void PlaceImage();
    // Draws picture `which` (a state: normal, hover, pressed, disabled) at (x, y).
    void DrawPicture(wxDC& dc, int which, int x, int y);
    // Makes the buffer anew when the tool's size or its screen's scale changed.
    void FitBuffer();

    int width = 0;
    int height = 0;
    int imageX = 0;
    int imageY = 0;
    bool enabled = true;
    int state = kNormal;
    int savedState = kNormal;
    std::unique_ptr<wxBitmap> buffer;
    wxString caption;
    std::unique_ptr<wxFont> font;
    std::unique_ptr<wxIcon> normalImage;
    std::unique_ptr<wxIcon> hoverImage;
    std::unique_ptr<wxIcon> pressedImage;
    std::unique_ptr<wxIcon> disabledImage;
    std::array<wxBitmap, 4> sharpImages;  // by state, as the icons above
    bool rendered = false;

  private:
    wxDECLARE_EVENT_TABLE();
};
