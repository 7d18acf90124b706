#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/icon.h>
#include <wx/window.h>

#include <memory>

// The usual size of an item of the page selector bar, and the least one: large text
// makes items wider and taller, up to twice the usual width.
constexpr int kOutBarItemWidth = 120;
constexpr int kOutBarItemHeight = 70;
constexpr int kOutBarItemMaxWidth = 2 * kOutBarItemWidth;

// Where the caption of an item starts, for a caption measuring `text`: centred in the
// column under the icon (104 pixels in an item of the usual width) and in the 20-pixel
// band below it. A caption too wide for the column starts at the left edge, so that its
// beginning stays readable.
wxPoint OutBarCaptionOrigin(const wxSize& text, int column = kOutBarItemWidth - 16);

// The size of an item whose caption measures `text`: the usual size, or as much more as
// the caption needs to be read whole, within the greatest width.
wxSize OutBarItemSize(const wxSize& text);

// One entry of the page selector bar: a 48 x 48 icon with a bold caption under it.
// Its window name is its caption, so the bar can find it by caption. A click on an item
// that is not selected reports a choice event with the item's id to the bar.
class wxOutBarItem : public wxWindow {
  public:
    wxOutBarItem(wxWindow* bar, wxWindowID id, const wxPoint& pos, const wxSize& size,
                 const char* const* xpm, const wxString& caption);

    bool IsSelected() const { return selected != 0; }
    // Changes the highlight and brings the screen up to date at once.
    void SetSelected(bool on);
    const wxString& GetCaption() const { return caption; }
    // The dotted frame that shows the bar has the keyboard, on its highlighted item.
    void SetFocusMark(bool on);
    bool HasFocusMark() const { return focusMark; }

    // The bar takes the keyboard for all its items; a click on one gives it to the bar.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
    // The icon with twice the pixels in each direction, shown on screens with more than
    // one pixel per point.
    void SetSharpIcon(const char* const* xpm);
    // The width the item needs to show its caption whole.
    int GetNeededWidth() const { return neededWidth; }
    // The item's look as last rendered, at the window's content scale.
    const wxBitmap& GetBuffer() const { return *buffer; }

    // Draws the whole look into the off-screen buffer.
    virtual void Render();
    void Repaint();

  protected:
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnPaint(wxPaintEvent& event);

  private:
    int selected = 0;
    bool focusMark = false;
    wxString caption;
    int neededWidth = kOutBarItemWidth;
    std::unique_ptr<wxBitmap> buffer;
    std::unique_ptr<wxIcon> icon;
    wxBitmap sharpIcon;
    std::unique_ptr<wxFont> font;
    // The buffer no longer shows the current state.
    bool stale = true;

    wxDECLARE_EVENT_TABLE();
};
