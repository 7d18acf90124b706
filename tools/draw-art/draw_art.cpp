// Draws the splash picture (425 x 350 JPEG), the 128 x 128 program icon (XPM) and the
// desktop icons (PNG, 48, 128 and 256 pixels, in icons/).
// Run by hand when the artwork changes; its output is committed under resources/.
//   draw-art <resources-dir>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/quantize.h>
#include <wx/wx.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// A stylised analyser front: dark case, display with a voltage and a current wave.
void DrawInstrument(wxGraphicsContext* gc, double x, double y, double w, double h) {
    gc->SetPen(wxPen(wxColour(40, 44, 52), std::max(1.0, w / 60)));
    gc->SetBrush(wxBrush(wxColour(62, 68, 80)));
    gc->DrawRoundedRectangle(x, y, w, h, w / 14);
    const double dx = x + w * 0.08, dy = y + h * 0.12, dw = w * 0.62, dh = h * 0.62;
    gc->SetBrush(wxBrush(wxColour(14, 28, 36)));
    gc->SetPen(wxPen(wxColour(120, 200, 220), std::max(1.0, w / 120)));
    gc->DrawRectangle(dx, dy, dw, dh);
    const double pi = 3.14159265358979;
    for (int wave = 0; wave < 2; ++wave) {
        wxGraphicsPath path = gc->CreatePath();
        const double amp = dh * (wave == 0 ? 0.34 : 0.22);
        const double phase = wave == 0 ? 0.0 : 0.7;
        for (int i = 0; i <= 100; ++i) {
            const double px = dx + dw * i / 100.0;
            const double py = dy + dh / 2 - amp * std::sin(2 * pi * 2 * i / 100.0 - phase);
            if (i == 0)
                path.MoveToPoint(px, py);
            else
                path.AddLineToPoint(px, py);
        }
        gc->SetPen(wxPen(wave == 0 ? wxColour(255, 200, 40) : wxColour(80, 230, 120),
                         std::max(1.5, w / 70)));
        gc->StrokePath(path);
    }
    // Knobs and keys on the right.
    gc->SetPen(*wxTRANSPARENT_PEN);
    for (int k = 0; k < 3; ++k) {
        gc->SetBrush(wxBrush(k == 0 ? wxColour(220, 60, 50) : wxColour(200, 204, 210)));
        const double r = w * 0.07;
        gc->DrawEllipse(x + w * 0.79 - r, y + h * (0.22 + 0.26 * k) - r, 2 * r, 2 * r);
    }
    // Terminals along the bottom.
    const wxColour jack[4] = {wxColour(220, 50, 40), wxColour(30, 30, 30), wxColour(240, 200, 30),
                              wxColour(40, 90, 200)};
    for (int k = 0; k < 4; ++k) {
        gc->SetBrush(wxBrush(jack[k]));
        const double r = w * 0.035;
        gc->DrawEllipse(dx + dw * (0.12 + 0.25 * k) - r, y + h * 0.86 - r, 2 * r, 2 * r);
    }
}

bool DrawSplash(const wxString& path) {
    wxBitmap bmp(425, 350, 24);
    wxMemoryDC dc(bmp);
    dc.GradientFillLinear(wxRect(0, 0, 425, 350), wxColour(18, 52, 96), wxColour(70, 140, 190),
                          wxSOUTH);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    DrawInstrument(gc.get(), 40, 40, 345, 190);
    gc->SetFont(wxFont(wxFontInfo(38).Bold().FaceName("Liberation Sans")), *wxWHITE);
    double tw, th;
    gc->GetTextExtent("Orvex", &tw, &th);
    gc->DrawText("Orvex", (425 - tw) / 2, 245);
    // The subtitle under the name is left to the program, which writes it in the
    // reader's language.
    gc.reset();
    dc.SelectObject(wxNullBitmap);
    wxImage img = bmp.ConvertToImage();
    img.SetOption(wxIMAGE_OPTION_QUALITY, 85);
    if (getenv("ART_PNG"))
        img.SaveFile(wxString(getenv("ART_PNG")), wxBITMAP_TYPE_PNG);
    return img.SaveFile(path, wxBITMAP_TYPE_JPEG);
}

// The program icon at `size` pixels square, on a transparent ground.
wxImage DrawIconImage(int size) {
    wxImage img(size, size);
    img.InitAlpha();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            img.SetAlpha(x, y, 0);
    wxBitmap bmp(img);
    {
        wxMemoryDC dc(bmp);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        const double s = size / 128.0;
        DrawInstrument(gc.get(), 4 * s, 18 * s, 120 * s, 92 * s);
    }
    return bmp.ConvertToImage();
}

bool DrawIcon(const wxString& path) {
    wxImage out = DrawIconImage(128);
    out.ConvertAlphaToMask(128);
    // The icon keeps to 256 colours, the mask colour among them.
    wxImage reduced;
    if (wxQuantize::Quantize(out, reduced, 255, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE)) {
        reduced.SetMaskColour(out.GetMaskRed(), out.GetMaskGreen(), out.GetMaskBlue());
        out = reduced;
    }
    return out.SaveFile(path, wxBITMAP_TYPE_XPM);
}

// The sizes desktops ask for, drawn at each size rather than scaled from one picture.
bool DrawDesktopIcons(const wxString& dir) {
    if (!wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    for (int size : {48, 128, 256})
        if (!DrawIconImage(size).SaveFile(wxString::Format("%s/orvex_%d.png", dir, size),
                                          wxBITMAP_TYPE_PNG))
            return false;
    return true;
}

}  // namespace

class ArtApp : public wxApp {
  public:
    bool OnInit() override {
        if (argc < 2) {
            std::fprintf(stderr, "usage: draw-art <resources-dir>\n");
            exitCode = 2;
            return false;
        }
        wxInitAllImageHandlers();
        const wxString dir = argv[1];
        exitCode = DrawSplash(dir + "/about.jpg") && DrawIcon(dir + "/orvex_icon.xpm") &&
                           DrawDesktopIcons(dir + "/icons")
                       ? 0
                       : 1;
        return false;
    }
    int OnRun() override { return exitCode; }
    int exitCode = 0;
};

wxIMPLEMENT_APP(ArtApp);
