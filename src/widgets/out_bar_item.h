#pragma once

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/icon.h>
#include <wx/window.h>

#include <memory>

// Every item of the page selector bar has this size; the bar scrolls in whole items of it.
constexpr int kOutBarItemWidth = 120;
constexpr int kOutBarItemHeight = 70;

// Where the caption of an item starts, for a caption measuring `text`: centred in the
// 104-pixel column under the icon and in the 20-pixel band below it. A caption too wide
// for the column starts at the left edge, so that its beginning stays readable.
wxPoint OutBarCaptionOrigin(const wxSize& text);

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
    // The item's look as last rendered.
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
    wxString caption;
    std::unique_ptr<wxBitmap> buffer;
    std::unique_ptr<wxIcon> icon;
    std::unique_ptr<wxFont> font;
    // The buffer no longer shows the current state.
    bool stale = true;

    wxDECLARE_EVENT_TABLE();
};
