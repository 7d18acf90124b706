#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <memory>

// The custom-drawn tool bar: a strip that paints either a soft gradient or the flat
// button face and lays its tools out left to right. Tools find their bar by the window
// name "wxMTB" and ask it for the background under them, so that they can look
// transparent without the toolkit's (flickering) transparency.
class wxMTB : public wxWindow {
  public:
    wxMTB(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    ~wxMTB() override;

    // Places `tool` after the tools added before it.
    void AddTool(wxWindow* tool, bool alignRight);

    // Renders the bar and shows the result at once.
    void Redraw();

    // The part of the rendered bar that lies under the child with this id, or an
    // invalid bitmap when there is no such child or nothing has been rendered yet.
    wxBitmap GetBackgroundUnder(wxWindowID id);

    virtual void Render();

    // A tool bar is no place for the keyboard: clicking it leaves the focus where the
    // user is typing.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

    // 0: classic look (flat button face); any other value: gradient. Set by the
    // creator before the tools are added.
    int gradient = 0;

    // The shades of the gradient, from the outer edge inwards.
    static constexpr int kGradientSteps = 14;
    static const wxColour& GradientColour(int index);

  protected:
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent& event);

    std::unique_ptr<wxBitmap> buffer;
    // Not the window's own sizer: it works on a fixed area, so that a change of the
    // bar's size never moves the tools.
    std::unique_ptr<wxBoxSizer> sizer;
    wxColour backgroundColour;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool bufferReady = false;

  private:
    void KeepToolsWhole();

    wxDECLARE_EVENT_TABLE();
};
