// Draws the 32 x 32 tool bar pictures as XPM files, each once more at 64 x 64 for
// screens with two pixels per point (name_2x.xpm), and optionally a contact sheet (PNG)
// that shows each picture enlarged and on both looks of the bar.
//   draw-tools <output-dir> [sheet.png]
#include <wx/dcmemory.h>
#include <wx/ffile.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/wx.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The pictures are drawn in a 32-point square; kSize is the pixels of the square now
// being drawn (32, or 64 for the sharp second set).
constexpr int kPoints = 32;
// Layer, Over, Greyed, XpmText and WriteSheet all read kSize when they are called, so an image has
// to be drawn, composed and written at one size; OnRun raises it to 64 only after the 32-pixel
// files and the sheet are finished.
int kSize = kPoints;
constexpr double kPi = 3.14159265358979;

using Painter = std::function<void(wxGraphicsContext*)>;

// One transparent 32 x 32 layer with `paint` drawn on it.
wxImage Layer(const Painter& paint) {
    wxImage image(kSize, kSize);
    // InitAlpha starts every pixel fully opaque, so the loop below clears alpha to 0 to give
    // painters a transparent canvas.
    image.InitAlpha();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            image.SetAlpha(x, y, 0);
    {
        // A context made on a wxImage copies its drawing back into the image when it is destroyed,
        // so this inner block must close before the image is returned.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
        // Painters always work in 32-point coordinates: at kSize 64 the factor is 2, so the point
        // (16, 16) lands on pixel (32, 32).
        gc->Scale(static_cast<double>(kSize) / kPoints, static_cast<double>(kSize) / kPoints);
        paint(gc.get());
    }
    return image;
}

// Porter-Duff "over" on straight (not premultiplied) colours.
void Over(wxImage& dst, const wxImage& src) {
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Example: a half-covered source (sa about 0.5) over an opaque pixel (da 1) gives oa =
            // 0.5 + 1 * 0.5 = 1, and each channel is an even mix of the two colours.
            const double sa = src.GetAlpha(x, y) / 255.0;
            const double da = dst.GetAlpha(x, y) / 255.0;
            const double oa = sa + da * (1 - sa);
            // Both pixels are fully transparent, so dst stays as it is and the division by oa
            // below is never reached with zero.
            if (oa <= 0)
                continue;
            auto mix = [&](int s, int d) {
                // Dividing by oa turns the premultiplied sum back into a straight colour to match
                // the storage of wxImage.
                return static_cast<unsigned char>(std::lround((s * sa + d * da * (1 - sa)) / oa));
            };
            dst.SetRGB(x, y, mix(src.GetRed(x, y), dst.GetRed(x, y)),
                       mix(src.GetGreen(x, y), dst.GetGreen(x, y)),
                       mix(src.GetBlue(x, y), dst.GetBlue(x, y)));
            dst.SetAlpha(x, y, static_cast<unsigned char>(std::lround(oa * 255)));
        }
    }
}

wxImage Stack(std::initializer_list<Painter> layers) {
    // An empty painter gives a fully transparent base, so the first layer placed over it comes out
    // unchanged.
    wxImage out = Layer([](wxGraphicsContext*) {});
    // Each painter gets its own layer and context, so its Translate, Rotate, Scale and CLEAR
    // composition reach no other layer.
    for (const Painter& paint : layers)
        Over(out, Layer(paint));
    return out;
}

// The disabled look: no colour, less contrast, lighter.
wxImage Greyed(const wxImage& source) {
    // Copy keeps the alpha channel; only the RGB values are replaced, so the outline of the
    // picture stays the same.
    wxImage out = source.Copy();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double lum = 0.299 * source.GetRed(x, y) + 0.587 * source.GetGreen(x, y) +
                               0.114 * source.GetBlue(x, y);
            // The result runs from 96 to 239: black (lum 0) becomes 96, and white (lum 255)
            // becomes 96 + 142.8, which rounds to 239.
            const auto grey = static_cast<unsigned char>(std::lround(96 + lum * 0.56));
            out.SetRGB(x, y, grey, grey, grey);
        }
    }
    return out;
}

wxGraphicsBrush Vertical(wxGraphicsContext* gc, double y1, double y2, const wxColour& top,
                         const wxColour& bottom) {
    // The gradient runs along y from y1 to y2 and does not change along x.
    return gc->CreateLinearGradientBrush(0, y1, 0, y2, top, bottom);
}

void FillStroke(wxGraphicsContext* gc, const wxGraphicsPath& path, const wxGraphicsBrush& brush,
                const wxColour& edge, double width = 1.0) {
    // The brush and pen stay set on gc after this returns, and later draws that do not set their
    // own reuse them.
    gc->SetBrush(brush);
    gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(edge).Width(width)));
    gc->DrawPath(path);
}

wxGraphicsBrush Solid(wxGraphicsContext* gc, const wxColour& colour) {
    return gc->CreateBrush(wxBrush(colour));
}

// The first point starts the path, each later point adds a straight edge, and CloseSubpath adds
// the edge back to the start.
wxGraphicsPath Polygon(wxGraphicsContext* gc, std::initializer_list<wxPoint2DDouble> points) {
    wxGraphicsPath path = gc->CreatePath();
    bool first = true;
    for (const wxPoint2DDouble& p : points) {
        if (first)
            path.MoveToPoint(p);
        else
            path.AddLineToPoint(p);
        first = false;
    }
    path.CloseSubpath();
    return path;
}

void Line(wxGraphicsContext* gc, double x1, double y1, double x2, double y2, const wxColour& colour,
          double width, wxPenCap cap = wxCAP_BUTT) {
    gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(colour).Width(width).Cap(cap)));
    gc->StrokeLine(x1, y1, x2, y2);
}

void Rect(wxGraphicsContext* gc, double x, double y, double w, double h, const wxColour& fill) {
    // With no pen, the filled area covers exactly x to x + w and y to y + h, with no outline half
    // a pixel wider.
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(fill));
    gc->DrawRectangle(x, y, w, h);
}

// --- the pictures -------------------------------------------------------------

wxImage PowerSwitch() {
    return Stack({[](wxGraphicsContext* gc) {
        // The gradient centre (12, 10) lies up and left of the disc centre, which puts the
        // highlight on that side.
        gc->SetBrush(gc->CreateRadialGradientBrush(12, 10, 12, 10, 18, wxColour(252, 252, 252),
                                                   wxColour(158, 161, 168)));
        gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(wxColour(92, 95, 102)).Width(1)));
        // A 1-wide stroke on a .5 coordinate lies over a single row of pixels at 32 x 32, which
        // keeps outlines sharp; the other pictures use the same offsets.
        gc->DrawEllipse(1.5, 1.5, 29, 29);
        const wxColour symbol(72, 75, 82);
        gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(symbol).Width(3).Cap(wxCAP_ROUND)));
        wxGraphicsPath arc = gc->CreatePath();
        // The ring runs from -52 to 232 degrees and leaves a 76-degree opening between them,
        // centred on 270 degrees, which is straight up because y points down.
        arc.AddArc(16, 17, 8, -52 * kPi / 180, 232 * kPi / 180, true);
        gc->StrokePath(arc);
        // The bar is drawn after the ring and runs from 6.5 down to the ring centre at y 16,
        // through the opening in the ring.
        Line(gc, 16, 6.5, 16, 16, symbol, 3, wxCAP_ROUND);
    }});
}

void Sheet(wxGraphicsContext* gc, double left, double top, double right, double bottom,
           double fold) {
    // The five corners leave a triangle of side `fold` cut off the top right of the page.
    const wxGraphicsPath page = Polygon(
        gc,
        {{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom}, {left, bottom}});
    FillStroke(gc, page,
               Vertical(gc, top, bottom, wxColour(255, 255, 255), wxColour(236, 238, 242)),
               wxColour(112, 116, 124));
    // The turned-over flap fills the cut corner, with the same edge colour as the page.
    const wxGraphicsPath corner =
        Polygon(gc, {{right - fold, top}, {right - fold, top + fold}, {right, top + fold}});
    FillStroke(gc, corner, Solid(gc, wxColour(214, 218, 226)), wxColour(112, 116, 124));
}

wxImage BlankSheet() {
    return Stack({[](wxGraphicsContext* gc) { Sheet(gc, 6.5, 1.5, 25.5, 30.5, 6); }});
}

wxImage OpenFolder() {
    return Stack({[](wxGraphicsContext* gc) {
        const wxColour edge(22, 52, 112);
        // The back panel has a tab: its top edge steps down from y 6.5 to 8.5 between x 10.5 and
        // 12.5.
        const wxGraphicsPath back = Polygon(
            gc, {{1.5, 6.5}, {10.5, 6.5}, {12.5, 8.5}, {25.5, 8.5}, {25.5, 27.5}, {1.5, 27.5}});
        FillStroke(gc, back, Vertical(gc, 6, 28, wxColour(62, 112, 196), wxColour(34, 74, 150)),
                   edge);
        gc->SetBrush(wxBrush(wxColour(255, 255, 255)));
        gc->SetPen(wxPen(wxColour(140, 146, 156)));
        // The white paper is drawn after the back panel and before the front flap, so only its
        // upper part shows between them.
        gc->DrawRectangle(5.5, 10.5, 17, 12);
        Line(gc, 8, 13.5, 20, 13.5, wxColour(150, 168, 200), 1);
        const wxGraphicsPath front =
            Polygon(gc, {{7.5, 15.5}, {30.5, 15.5}, {25.5, 27.5}, {1.5, 27.5}});
        FillStroke(gc, front, Vertical(gc, 15, 28, wxColour(132, 186, 248), wxColour(58, 120, 214)),
                   edge);
        Line(gc, 8.5, 16.5, 29, 16.5, wxColour(186, 216, 252), 1);
    }});
}

void Floppy(wxGraphicsContext* gc) {
    const wxColour edge(16, 42, 104);
    // The cut corner at the top right runs from (25.5, 3.5) to (28.5, 6.5).
    const wxGraphicsPath body =
        Polygon(gc, {{3.5, 3.5}, {25.5, 3.5}, {28.5, 6.5}, {28.5, 28.5}, {3.5, 28.5}});
    FillStroke(gc, body, Vertical(gc, 3, 29, wxColour(70, 130, 226), wxColour(30, 78, 168)), edge);
    // Metal shutter with its window.
    gc->SetBrush(Vertical(gc, 4, 13, wxColour(236, 238, 242), wxColour(170, 176, 188)));
    gc->SetPen(wxPen(wxColour(96, 102, 116)));
    gc->DrawRectangle(9.5, 3.5, 13, 9);
    // The dark slot sits inside the shutter, which spans x 9.5 to 22.5, as its window.
    Rect(gc, 17, 5, 3, 6, wxColour(52, 60, 78));
    // Label.
    gc->SetBrush(wxBrush(wxColour(255, 255, 255)));
    gc->SetPen(wxPen(wxColour(120, 140, 180)));
    gc->DrawRectangle(6.5, 16.5, 19, 12);
    Line(gc, 9, 20.5, 23, 20.5, wxColour(150, 170, 214), 1);
    Line(gc, 9, 23.5, 23, 23.5, wxColour(150, 170, 214), 1);
}

wxImage BlueFloppy() {
    return Stack({[](wxGraphicsContext* gc) { Floppy(gc); }});
}

// A pencil lying on the x axis, point at the origin, 22 pixels long.
void Pencil(wxGraphicsContext* gc) {
    const wxColour edge(84, 60, 14);
    // Two cones share the tip at the origin: the wood runs out to x 6, and the smaller lead, drawn
    // over it, runs out to x 2.2.
    const wxGraphicsPath wood = Polygon(gc, {{0, 0}, {6, -3}, {6, 3}});
    FillStroke(gc, wood, Solid(gc, wxColour(240, 204, 150)), edge);
    const wxGraphicsPath lead = Polygon(gc, {{0, 0}, {2.2, -1.1}, {2.2, 1.1}});
    FillStroke(gc, lead, Solid(gc, wxColour(50, 50, 56)), wxColour(50, 50, 56), 0.5);
    gc->SetBrush(Vertical(gc, -3, 3, wxColour(255, 232, 90), wxColour(226, 170, 10)));
    gc->SetPen(wxPen(edge));
    // Along x the barrel spans 6 to 17, the metal band 17 to 19.5 and the eraser 19.5 to 22.5; all
    // three are 6 high and centred on the axis.
    gc->DrawRectangle(6, -3, 11, 6);
    Line(gc, 6, 0, 17, 0, wxColour(244, 196, 30), 1);
    gc->SetBrush(Vertical(gc, -3, 3, wxColour(236, 236, 236), wxColour(150, 150, 156)));
    gc->DrawRectangle(17, -3, 2.5, 6);
    gc->SetBrush(wxBrush(wxColour(236, 128, 140)));
    gc->DrawRectangle(19.5, -3, 3, 6);
}

wxImage FloppyWithPencil() {
    return Stack({[](wxGraphicsContext* gc) {
                      // The floppy is shrunk and moved up and to the left, which leaves room at
                      // the lower left for the pencil tip.
                      gc->Translate(-1, -2);
                      gc->Scale(0.92, 0.92);
                      Floppy(gc);
                  },
                  [](wxGraphicsContext* gc) {
                      // The tip goes to (13.5, 30), and turning by -45 degrees with y down makes
                      // the pencil rise toward the upper right across the floppy.
                      gc->Translate(13.5, 30);
                      gc->Rotate(-kPi / 4);
                      Pencil(gc);
                  }});
}

void Cable(wxGraphicsContext* gc, double x1, double x2) {
    // A 5-wide dark stroke centred on y 16 has a 1-wide lighter line along its upper half.
    Line(gc, x1, 16, x2, 16, wxColour(36, 38, 44), 5);
    Line(gc, x1, 14.5, x2, 14.5, wxColour(100, 104, 114), 1);
}

// Plug body from `left` to `left` + 11, pins sticking out `pins` pixels to the right.
void Plug(wxGraphicsContext* gc, double left, double pins) {
    const wxColour pinEdge(132, 96, 0);
    // The pins are drawn before the body and start at left + 10, so the body, which ends at left +
    // 11.5, covers their inner end; they are pins + 1 wide for this.
    for (double y : {10.5, 17.5}) {
        gc->SetBrush(Vertical(gc, y, y + 4, wxColour(255, 238, 130), wxColour(218, 164, 16)));
        gc->SetPen(wxPen(pinEdge));
        gc->DrawRectangle(left + 10, y, pins + 1, 4);
    }
    wxGraphicsPath body = gc->CreatePath();
    body.AddRoundedRectangle(left + 0.5, 6.5, 11, 19, 3);
    FillStroke(gc, body, Vertical(gc, 6, 26, wxColour(126, 132, 144), wxColour(38, 40, 48)),
               wxColour(22, 24, 28));
    // Three dark grip ridges run down the plug body between y 9 and 23.
    for (double x : {left + 3.5, left + 6, left + 8.5})
        Line(gc, x, 9, x, 23, wxColour(28, 30, 36), 1);
}

void Socket(wxGraphicsContext* gc, double left) {
    wxGraphicsPath body = gc->CreatePath();
    body.AddRoundedRectangle(left + 0.5, 5.5, 10, 21, 3);
    FillStroke(gc, body, Vertical(gc, 5, 27, wxColour(248, 249, 252), wxColour(160, 166, 178)),
               wxColour(72, 76, 86));
    // The holes at y 11 and 18 are 3 high and lie within the two 4-high pins at 10.5 and 17.5, so
    // plug and socket line up.
    for (double y : {11.0, 18.0})
        Rect(gc, left + 1, y, 2.5, 3, wxColour(40, 40, 46));
}

wxImage PlugApart() {
    return Stack({[](wxGraphicsContext* gc) {
        // The plug's pins reach x 17 and the socket starts at 20.5, which leaves a gap of about 3
        // points; the two cables only fill the edges of the picture.
        Cable(gc, 0, 2);
        Plug(gc, 0, 6);
        Socket(gc, 20);
        Cable(gc, 30, 32);
    }});
}

wxImage PlugJoined() {
    return Stack({[](wxGraphicsContext* gc) {
        Cable(gc, 0, 6);
        // The socket is drawn first so the plug lies over it, and with pins 0 each pin is 1 wide,
        // from 15 to 16, entirely under the plug body, so no pins show.
        Socket(gc, 16);
        Plug(gc, 5, 0);
        Cable(gc, 26, 32);
        gc->SetBrush(wxBrush(wxColour(60, 214, 80)));
        gc->SetPen(wxPen(wxColour(18, 108, 34)));
        // The small green lamp sits on the socket below its lower hole.
        gc->DrawEllipse(20.5, 20.5, 3.5, 3.5);
    }});
}

wxImage LonePlug() {
    // This picture is greyed as it is built, and AllPictures adds it with greyed false, so it is
    // never greyed a second time.
    return Greyed(Stack({[](wxGraphicsContext* gc) {
        Cable(gc, 0, 8);
        Plug(gc, 7, 8);
    }}));
}

void Instrument(wxGraphicsContext* gc) {
    wxGraphicsPath body = gc->CreatePath();
    body.AddRoundedRectangle(1.5, 18.5, 29, 12, 2);
    FillStroke(gc, body, Vertical(gc, 18, 31, wxColour(98, 108, 126), wxColour(44, 50, 62)),
               wxColour(22, 26, 34));
    gc->SetBrush(wxBrush(wxColour(16, 40, 50)));
    gc->SetPen(wxPen(wxColour(120, 200, 220)));
    gc->DrawRectangle(3.5, 20.5, 8, 8);
    wxGraphicsPath wave = gc->CreatePath();
    // Thirteen points give twelve segments and one full sine period across x 4.5 to 10.5, swinging
    // 2.2 around y 24.5; the minus sign makes the first half rise, because y points down.
    for (int i = 0; i <= 12; ++i) {
        const double px = 4.5 + 6.0 * i / 12;
        const double py = 24.5 - 2.2 * std::sin(2 * kPi * i / 12);
        if (i == 0)
            wave.MoveToPoint(px, py);
        else
            wave.AddLineToPoint(px, py);
    }
    gc->SetPen(wxPen(wxColour(255, 210, 60)));
    gc->StrokePath(wave);
    gc->SetBrush(wxBrush(wxColour(226, 64, 52)));
    gc->SetPen(wxPen(wxColour(100, 20, 16)));
    // The two knobs are side by side at x 22 and 26, each with a small key below it.
    gc->DrawEllipse(22, 21.5, 3.5, 3.5);
    gc->SetBrush(wxBrush(wxColour(210, 214, 220)));
    gc->SetPen(wxPen(wxColour(70, 74, 84)));
    gc->DrawEllipse(26, 21.5, 3.5, 3.5);
    for (double x : {23.0, 27.0})
        Rect(gc, x, 26.5, 2, 2, wxColour(200, 204, 212));
}

void Document(wxGraphicsContext* gc) {
    // The page fills only the top half of the picture, from y 0.5 to 16.5, above the instrument,
    // which starts at 18.5.
    Sheet(gc, 8.5, 0.5, 23.5, 16.5, 4);
    for (double y : {4.5, 7.5, 10.5, 13.5})
        Line(gc, 10.5, y, 21.5, y, wxColour(132, 150, 184), 1);
}

// A vertical arrow at x = 16 from `tail` to the point `tip`.
void Arrow(wxGraphicsContext* gc, double tail, double tip, const wxColour& fill,
           const wxColour& edge) {
    // For Download, tail 27.5 and tip 5.5 give dir -1 and a neck at 11.5: the 5-wide shaft runs
    // from 27.5 up to 11.5, and an 11-wide head from there to the tip.
    const double dir = tip < tail ? -1 : 1;
    const double neck = tip - dir * 6;
    const wxGraphicsPath arrow = Polygon(gc, {{13.5, tail},
                                              {18.5, tail},
                                              {18.5, neck},
                                              {21.5, neck},
                                              {16, tip},
                                              {10.5, neck},
                                              {13.5, neck}});
    // The fill darkens from left to right across the head, from x 10 to 22; ChangeLightness below
    // 100 gives a darker colour.
    gc->SetBrush(gc->CreateLinearGradientBrush(10, 0, 22, 0, fill, fill.ChangeLightness(70)));
    // The miter join keeps the tip and the corners of the head pointed instead of rounded.
    gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(edge).Width(1).Join(wxJOIN_MITER)));
    gc->DrawPath(arrow);
}

wxImage Download() {
    return Stack({[](wxGraphicsContext* gc) {
        Document(gc);
        Instrument(gc);
        Arrow(gc, 27.5, 5.5, wxColour(242, 72, 56), wxColour(120, 16, 10));
    }});
}

wxImage Upload() {
    return Stack({[](wxGraphicsContext* gc) {
        Document(gc);
        Instrument(gc);
        Arrow(gc, 4.5, 28.5, wxColour(70, 210, 80), wxColour(16, 100, 28));
    }});
}

// A spanner lying on the x axis, open jaw to the right; `grow` thickens it all round.
void SpannerShape(wxGraphicsContext* gc, double grow, const wxColour& colour) {
    // The handle runs from x -13 to 4 with round caps; grow adds to its width on both sides and to
    // the radius of the head circle centred at (7, 0).
    Line(gc, -13, 0, 4, 0, colour, 5 + 2 * grow, wxCAP_ROUND);
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(colour));
    const double r = 6.5 + grow;
    gc->DrawEllipse(7 - r, -r, 2 * r, 2 * r);
    // CLEAR erases the layer's own pixels under the shapes drawn next, which cuts the jaw slot out
    // of the head.
    gc->SetCompositionMode(wxCOMPOSITION_CLEAR);
    // The slot narrows by grow, so at grow 1 its half-height is 1.2 against 2.2 in the orange
    // layer, and the dark copy shows as a rim inside the jaw.
    const double half = 2.2 - grow;
    gc->DrawRectangle(7, -half, 10, 2 * half);
    gc->DrawEllipse(7 - half, -half, 2 * half, 2 * half);
    // Going back to OVER keeps any later drawing on this context from erasing pixels.
    gc->SetCompositionMode(wxCOMPOSITION_OVER);
}

void Place(wxGraphicsContext* gc) {
    // All three layers call Place, so the outline, the body and the highlight share one centre and
    // one angle.
    gc->Translate(15.5, 16.5);
    gc->Rotate(-kPi / 4);
}

wxImage Spanner() {
    return Stack({[](wxGraphicsContext* gc) {
                      Place(gc);
                      // The dark copy, grown by 1, lies under the orange one and shows as a
                      // 1-point outline around it.
                      SpannerShape(gc, 1, wxColour(138, 62, 0));
                  },
                  [](wxGraphicsContext* gc) {
                      Place(gc);
                      SpannerShape(gc, 0, wxColour(250, 140, 30));
                  },
                  [](wxGraphicsContext* gc) {
                      Place(gc);
                      // The highlight runs 1 point above the centre line of the handle, along its
                      // upper side.
                      Line(gc, -12, -1, 2, -1, wxColour(255, 200, 130), 1, wxCAP_ROUND);
                  }});
}

// --- XPM output -----------------------------------------------------------------

// The bar's background, near enough to both looks: half-covered edge pixels are mixed
// with it, since XPM knows only opaque and transparent.
const wxColour kEdgeBackground(230, 233, 237);

std::string XpmText(const wxImage& image, const std::string& name) {
    // No characters that could read as a comment or a trigraph in C source.
    static const char kChars[] =
        ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@$%&+-=;:,<>|~^!()[]{}_";
    // base is the number of characters in kChars, 87, because sizeof counts the closing NUL.
    const int base = static_cast<int>(sizeof(kChars)) - 1;
    std::vector<std::string> pixels;
    std::map<unsigned long, std::string> codes;
    auto codeFor = [&](unsigned long key) {
        auto it = codes.find(key);
        if (it != codes.end())
            return it->second;
        const int n = static_cast<int>(codes.size()) + 1;  // "  " is kept for None
        // The number n is written as two digits, low digit first: n 1 gives "#.", and n 88 gives
        // "##".
        std::string code{kChars[n % base], kChars[n / base]};
        codes[key] = code;
        return code;
    };
    for (int y = 0; y < kSize; ++y) {
        std::string row;
        for (int x = 0; x < kSize; ++x) {
            const int a = image.GetAlpha(x, y);
            // XPM pixels are either opaque or transparent: an alpha below 96 becomes transparent,
            // and any higher alpha becomes opaque after mixing with kEdgeBackground.
            if (a < 96) {
                row += "  ";
                continue;
            }
            // Example: alpha 128 with red 0 over a background red of 230 gives (0 + 230 * 127 +
            // 127) / 255 = 115.
            auto mix = [&](int c, int bg) { return (c * a + bg * (255 - a) + 127) / 255; };
            // The mixed colour packed as 0xRRGGBB is the key, so pixels that come out the same
            // share one code.
            const unsigned long key =
                (static_cast<unsigned long>(mix(image.GetRed(x, y), kEdgeBackground.Red())) << 16) |
                (static_cast<unsigned long>(mix(image.GetGreen(x, y), kEdgeBackground.Green()))
                 << 8) |
                static_cast<unsigned long>(mix(image.GetBlue(x, y), kEdgeBackground.Blue()));
            row += codeFor(key);
        }
        pixels.push_back(row);
    }
    std::string out = "/* XPM */\nstatic const char* const " + name + "_xpm[] = {\n";
    // The header gives width, height, the number of colours (codes plus None) and 2 characters per
    // pixel.
    out += "\"" + std::to_string(kSize) + " " + std::to_string(kSize) + " " +
           std::to_string(codes.size() + 1) + " 2\",\n";
    out += "\"   c None\",\n";
    // std::map walks its keys in order, so the colour lines come sorted by colour value, not in
    // the order the pixels were met.
    for (const auto& [key, code] : codes) {
        char line[32];
        std::snprintf(line, sizeof line, "\"%s c #%06lX\",\n", code.c_str(), key & 0xFFFFFF);
        out += line;
    }
    for (size_t i = 0; i < pixels.size(); ++i)
        out += "\"" + pixels[i] + "\"" + (i + 1 < pixels.size() ? ",\n" : "};\n");
    return out;
}

bool WriteXpm(const wxString& dir, const std::string& name, const wxImage& image) {
    // Binary mode writes the "\n" line ends unchanged on every platform.
    wxFFile file(dir + "/" + name + ".xpm", "wb");
    if (!file.IsOpened())
        return false;
    return file.Write(XpmText(image, name), wxConvUTF8);
}

struct Picture {
    std::string name;
    wxImage image;
};

std::vector<Picture> AllPictures() {
    std::vector<Picture> all;
    // With greyed true, a second picture named name_disabled is made from the same image by
    // Greyed.
    auto add = [&](const std::string& name, const wxImage& image, bool greyed) {
        all.push_back({name, image});
        if (greyed)
            all.push_back({name + "_disabled", Greyed(image)});
    };
    add("quit", PowerSwitch(), false);
    add("new", BlankSheet(), false);
    add("open", OpenFolder(), true);
    add("save", BlueFloppy(), true);
    add("save_as", FloppyWithPencil(), true);
    add("connect", PlugApart(), false);
    add("connected", PlugJoined(), false);
    // The disabled connect picture is a drawing of its own, not a greyed copy of "connect".
    add("connect_disabled", LonePlug(), false);
    add("receive", Download(), true);
    add("send", Upload(), true);
    add("setup", Spanner(), true);
    return all;
}

// Every picture as the program will see it (read back from its file): enlarged, and
// below it on the gradient bar, on the flat bar and on a hovered classic tool.
bool WriteSheet(const wxString& dir, const std::vector<Picture>& pictures, const wxString& path) {
    // At kSize 32 each cell is 144 x 208; the 17 pictures fill (17 + 5) / 6 = 3 rows, for a sheet
    // of 864 x 624.
    const int zoom = 4, columns = 6, cellW = kSize * zoom + 16, cellH = kSize * zoom + 80;
    const int count = static_cast<int>(pictures.size());
    const int rows = (count + columns - 1) / columns;
    wxBitmap sheet(columns * cellW, rows * cellH);
    wxMemoryDC dc(sheet);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    const wxColour backs[3] = {wxColour(217, 226, 234), wxColour(239, 239, 239),
                               wxColour(232, 232, 232)};
    for (int i = 0; i < count; ++i) {
        wxImage image;
        // Each picture is read back from the XPM just written, so the sheet shows the alpha
        // threshold and the edge mixing exactly as the files hold them.
        if (!image.LoadFile(dir + "/" + pictures[i].name + ".xpm", wxBITMAP_TYPE_XPM))
            return false;
        const int left = (i % columns) * cellW, top = (i / columns) * cellH;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
        dc.DrawRectangle(left + 6, top + 22, kSize * zoom + 4, kSize * zoom + 4);
        // The last argument draws through the mask that LoadFile makes for the None colour, so
        // transparent pixels let the grey frame show through.
        dc.DrawBitmap(wxBitmap(image.Scale(kSize * zoom, kSize * zoom)), left + 8, top + 24, true);
        for (int k = 0; k < 3; ++k) {
            // Three swatches stand side by side under the enlargement, each 4 points wider than a
            // picture, with a 10-point step between them.
            const int x = left + 8 + k * (kSize + 10), y = top + kSize * zoom + 32;
            dc.SetBrush(wxBrush(backs[k]));
            dc.DrawRectangle(x, y, kSize + 4, kSize + 4);
            dc.DrawBitmap(wxBitmap(image), x + 2, y + 2, true);
        }
        dc.SetTextForeground(*wxBLACK);
        dc.DrawText(pictures[i].name, left + 8, top + 2);
    }
    // The bitmap is taken out of the memory DC before it is saved, so everything drawn on it is in
    // the bitmap.
    dc.SelectObject(wxNullBitmap);
    return sheet.SaveFile(path, wxBITMAP_TYPE_PNG);
}

}  // namespace

class DrawToolsApp : public wxApp {
  public:
    bool OnInit() override {
        // Returning false from OnInit ends the program before OnRun.
        if (argc < 2) {
            std::fprintf(stderr, "usage: draw-tools <output-dir> [sheet.png]\n");
            return false;
        }
        // The handlers are needed to load XPM in WriteSheet and to save the PNG.
        wxInitAllImageHandlers();
        return true;
    }

    // The work is done before the main loop would start; there is no window.
    int OnRun() override {
        const wxString dir = argv[1];
        const std::vector<Picture> pictures = AllPictures();
        for (const Picture& picture : pictures) {
            if (!WriteXpm(dir, picture.name, picture.image)) {
                std::fprintf(stderr, "draw-tools: cannot write %s\n", picture.name.c_str());
                return 1;
            }
        }
        // The sheet is written while kSize is still 32, since it reads the 32-pixel files and
        // sizes its cells from kSize.
        if (argc > 2 && !WriteSheet(dir, pictures, argv[2])) {
            std::fprintf(stderr, "draw-tools: cannot write the sheet\n");
            return 1;
        }
        // The pictures are drawn again from scratch at 64 pixels, not scaled up, because Layer
        // scales each context by kSize / 32.
        kSize = 2 * kPoints;
        for (const Picture& picture : AllPictures()) {
            // Disabled pictures get the suffix after their own, as in open_disabled_2x.
            if (!WriteXpm(dir, picture.name + "_2x", picture.image)) {
                std::fprintf(stderr, "draw-tools: cannot write %s_2x\n", picture.name.c_str());
                return 1;
            }
        }
        return 0;
    }
};

// This macro provides the program's entry point, which creates DrawToolsApp and runs OnInit and
// then OnRun; OnRun's value is the exit code.
wxIMPLEMENT_APP(DrawToolsApp);
