// Draws the pictures of the dialog pages: the two 48 x 48 XPM icons of the page selector
// bar (each once more at 96 x 96, name_2x.xpm, for screens with two pixels per point)
// and the 48 x 48 stop sign, kept as raw RGB bytes because its transparency is a key
// colour. The output is committed; run this again only when a picture changes.
//   draw-pages <resources/pages> [<preview-dir>]
// With a preview directory each picture is also saved there as an enlarged PNG.
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/wx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The pictures are drawn in a 48-point square; kSize is the pixels of the square now
// being drawn (48, or 96 for the sharp second set of icons).
constexpr int kPoints = 48;
int kSize = kPoints;
constexpr double kPi = 3.14159265358979;
const wxColour kStopKey(230, 231, 230);

// A transparent 48 x 48 canvas.
wxImage ClearImage() {
    wxImage image(kSize, kSize, true);
    image.SetAlpha();
    std::fill(image.GetAlpha(), image.GetAlpha() + kSize * kSize, 0);
    return image;
}

std::unique_ptr<wxGraphicsContext> Context(wxImage& image) {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
    gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
    gc->Scale(static_cast<double>(kSize) / kPoints, static_cast<double>(kSize) / kPoints);
    return gc;
}

wxGraphicsBrush Vertical(wxGraphicsContext* gc, double y0, double y1, const wxColour& top,
                         const wxColour& bottom) {
    return gc->CreateLinearGradientBrush(0, y0, 0, y1, top, bottom);
}

// --- notepad with pencil ---------------------------------------------------------------

void DrawPencil(wxGraphicsContext* gc, double tipX, double tipY, double angleDeg) {
    gc->PushState();
    gc->Translate(tipX, tipY);
    gc->Rotate(angleDeg * kPi / 180);
    const double half = 3.2;
    const wxPen outline(wxColour(70, 52, 28), 1.0);
    // Shadow on the paper.
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(wxColour(0, 0, 0, 50)));
    gc->DrawRectangle(8, -half + 2.2, 28, 2 * half);
    // Sharpened wood with the graphite point.
    wxGraphicsPath wood = gc->CreatePath();
    wood.MoveToPoint(0, 0);
    wood.AddLineToPoint(8, -half);
    wood.AddLineToPoint(8, half);
    wood.CloseSubpath();
    gc->SetBrush(wxBrush(wxColour(240, 200, 148)));
    gc->SetPen(outline);
    gc->DrawPath(wood);
    wxGraphicsPath lead = gc->CreatePath();
    lead.MoveToPoint(0, 0);
    lead.AddLineToPoint(2.8, -1.1);
    lead.AddLineToPoint(2.8, 1.1);
    lead.CloseSubpath();
    gc->SetBrush(wxBrush(wxColour(48, 48, 56)));
    gc->DrawPath(lead);
    // Painted body: three facets.
    gc->SetBrush(Vertical(gc, -half, half, wxColour(255, 214, 64), wxColour(214, 150, 0)));
    gc->DrawRectangle(8, -half, 22, 2 * half);
    gc->SetPen(wxPen(wxColour(255, 236, 150), 0.9));
    gc->StrokeLine(8.5, -1.2, 29.5, -1.2);
    gc->SetPen(wxPen(wxColour(190, 128, 0), 0.9));
    gc->StrokeLine(8.5, 1.4, 29.5, 1.4);
    // Metal ferrule and eraser.
    gc->SetPen(outline);
    gc->SetBrush(Vertical(gc, -half, half, wxColour(228, 230, 236), wxColour(140, 146, 158)));
    gc->DrawRectangle(30, -half, 4, 2 * half);
    gc->SetBrush(Vertical(gc, -half, half, wxColour(250, 160, 172), wxColour(214, 96, 116)));
    gc->DrawRoundedRectangle(34, -half, 5.5, 2 * half, 1.6);
    gc->PopState();
}

wxImage DrawNotepad() {
    wxImage image = ClearImage();
    {
        auto gc = Context(image);
        const wxPen outline(wxColour(72, 80, 96), 1.0);
        // The sheet under the top one gives the pad its thickness.
        gc->SetPen(outline);
        gc->SetBrush(wxBrush(wxColour(214, 220, 230)));
        gc->DrawRoundedRectangle(8.5, 8.5, 29, 37, 2);
        gc->SetBrush(Vertical(gc.get(), 6, 43, wxColour(255, 255, 255), wxColour(236, 240, 248)));
        gc->DrawRoundedRectangle(6.5, 6.5, 29, 37, 2);
        // Ruling and margin.
        gc->SetPen(wxPen(wxColour(150, 190, 230), 1.0));
        for (double y = 17.5; y < 42; y += 4.5)
            gc->StrokeLine(8, y, 34, y);
        gc->SetPen(wxPen(wxColour(226, 96, 96), 1.0));
        gc->StrokeLine(12.5, 12, 12.5, 43);
        // A few words already written.
        gc->SetPen(wxPen(wxColour(40, 56, 110), 1.2));
        const double words[][2] = {{15, 22}, {24, 31}, {15, 19}, {21, 29}, {15, 25}};
        const double rows[] = {16.2, 16.2, 20.7, 20.7, 25.2};
        for (int i = 0; i < 5; ++i)
            gc->StrokeLine(words[i][0], rows[i], words[i][1], rows[i]);
        // Binding with its spiral rings.
        gc->SetPen(outline);
        gc->SetBrush(Vertical(gc.get(), 5, 11, wxColour(70, 120, 200), wxColour(36, 72, 140)));
        gc->DrawRoundedRectangle(6.5, 6.5, 29, 5, 1.5);
        for (int i = 0; i < 6; ++i) {
            const double x = 9.5 + i * 4.6;
            gc->SetPen(wxPen(wxColour(60, 64, 72), 2.2));
            gc->StrokeLine(x, 3.2, x, 9.5);
            gc->SetPen(wxPen(wxColour(220, 224, 232), 0.9));
            gc->StrokeLine(x - 0.3, 3.6, x - 0.3, 8.8);
        }
        DrawPencil(gc.get(), 21.5, 41.5, -52);
    }
    return image;
}

// --- instrument front with tool badge and connector --------------------------------------

void DrawWrench(wxGraphicsContext* gc, double cx, double cy, double scale, double angleDeg) {
    gc->PushState();
    gc->Translate(cx, cy);
    gc->Rotate(angleDeg * kPi / 180);
    gc->Scale(scale, scale);
    // Handle along x, open jaw on the left end, ring at the right end.
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(*wxWHITE_BRUSH);
    gc->DrawRoundedRectangle(-4, -1.2, 9, 2.4, 1.2);
    gc->DrawEllipse(-7.4, -2.8, 5.6, 5.6);
    gc->DrawEllipse(3.4, -2.2, 4.4, 4.4);
    // Cut the jaw opening and the ring hole out with the badge colour.
    gc->SetBrush(wxBrush(wxColour(214, 40, 40)));
    gc->DrawRectangle(-8, -1.1, 3.2, 2.2);
    gc->DrawEllipse(4.7, -0.9, 1.8, 1.8);
    gc->PopState();
}

wxImage DrawInstrument() {
    wxImage image = ClearImage();
    {
        auto gc = Context(image);
        const wxPen outline(wxColour(56, 62, 74), 1.0);
        // Cable first, so the plug covers its end.
        gc->SetPen(wxPen(wxColour(40, 40, 44), 3.4));
        wxGraphicsPath cable = gc->CreatePath();
        cable.MoveToPoint(42, 33);
        cable.AddCurveToPoint(46, 35, 46.5, 40, 43, 43);
        cable.AddCurveToPoint(40, 45.5, 36, 46, 33, 47);
        gc->StrokePath(cable);
        gc->SetPen(wxPen(wxColour(110, 110, 118), 1.0));
        wxGraphicsPath shine = gc->CreatePath();
        shine.MoveToPoint(43, 33.3);
        shine.AddCurveToPoint(46, 35.5, 46, 39.5, 43.3, 42);
        gc->StrokePath(shine);
        // Feet.
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(wxColour(44, 48, 56)));
        gc->DrawRoundedRectangle(6, 37, 6, 3.5, 1);
        gc->DrawRoundedRectangle(28, 37, 6, 3.5, 1);
        // Case front.
        gc->SetPen(outline);
        gc->SetBrush(Vertical(gc.get(), 12, 38, wxColour(232, 236, 242), wxColour(168, 176, 190)));
        gc->DrawRoundedRectangle(2.5, 13.5, 37, 25, 2.5);
        // Display with a wave.
        gc->SetPen(wxPen(wxColour(40, 46, 56), 1.0));
        gc->SetBrush(Vertical(gc.get(), 17, 30, wxColour(24, 62, 78), wxColour(12, 34, 46)));
        gc->DrawRectangle(5.5, 16.5, 19, 13);
        wxGraphicsPath wave = gc->CreatePath();
        for (int i = 0; i <= 36; ++i) {
            const double x = 7 + 16.0 * i / 36;
            const double y = 23 - 4 * std::sin(2 * kPi * 1.5 * i / 36);
            if (i == 0)
                wave.MoveToPoint(x, y);
            else
                wave.AddLineToPoint(x, y);
        }
        gc->SetPen(wxPen(wxColour(110, 240, 170), 1.2));
        gc->StrokePath(wave);
        // Keys under the display.
        gc->SetPen(wxPen(wxColour(90, 96, 108), 0.8));
        for (int i = 0; i < 4; ++i) {
            gc->SetBrush(wxBrush(i == 0 ? wxColour(90, 170, 90) : wxColour(238, 240, 244)));
            gc->DrawRoundedRectangle(5.5 + i * 5, 32, 3.6, 2.6, 0.8);
        }
        // Knob.
        gc->SetPen(wxPen(wxColour(30, 32, 38), 1.0));
        gc->SetBrush(gc->CreateRadialGradientBrush(29.5, 21.5, 31, 23, 5, wxColour(150, 156, 168),
                                                   wxColour(52, 56, 66)));
        gc->DrawEllipse(27, 19.5, 8, 8);
        gc->SetPen(wxPen(wxColour(240, 240, 240), 1.2));
        gc->StrokeLine(31, 23.5, 33, 21);
        // Serial plug on the right side of the case.
        gc->SetPen(outline);
        gc->SetBrush(Vertical(gc.get(), 26, 35, wxColour(210, 214, 222), wxColour(120, 126, 138)));
        gc->DrawRoundedRectangle(38.5, 27.5, 4.5, 8, 1);
        gc->SetBrush(wxBrush(wxColour(70, 74, 84)));
        gc->DrawRectangle(40, 29.5, 4.5, 4);
        // Red tool badge in the top right corner.
        gc->SetPen(wxPen(wxColour(120, 16, 16), 1.0));
        gc->SetBrush(gc->CreateRadialGradientBrush(35, 7, 37, 9.5, 10, wxColour(244, 96, 88),
                                                   wxColour(200, 30, 30)));
        gc->DrawEllipse(27.5, 0.5, 18, 18);
        DrawWrench(gc.get(), 36.5, 9.5, 1.05, -45);
    }
    return image;
}

// --- stop sign --------------------------------------------------------------------------

wxGraphicsPath Octagon(wxGraphicsContext* gc, double cx, double cy, double flat) {
    // `flat` is the distance from the centre to each straight side.
    const double radius = flat / std::cos(kPi / 8);
    wxGraphicsPath path = gc->CreatePath();
    for (int i = 0; i < 8; ++i) {
        const double a = kPi / 8 + i * kPi / 4;
        const double x = cx + radius * std::cos(a), y = cy + radius * std::sin(a);
        if (i == 0)
            path.MoveToPoint(x, y);
        else
            path.AddLineToPoint(x, y);
    }
    path.CloseSubpath();
    return path;
}

void DrawHand(wxGraphicsContext* gc) {
    gc->SetPen(*wxTRANSPARENT_PEN);
    gc->SetBrush(wxBrush(wxColour(255, 255, 255)));
    // Fingers: index to little finger, tops staggered like a real hand.
    const double left[] = {18.2, 22.1, 26.0, 29.8};
    const double width = 3.7;
    const double top[] = {11.4, 9.6, 10.6, 13.4};
    for (int i = 0; i < 4; ++i)
        gc->DrawRoundedRectangle(left[i], top[i], width, 17, 1.85);
    // Palm and wrist.
    wxGraphicsPath palm = gc->CreatePath();
    palm.MoveToPoint(18.2, 24);
    palm.AddLineToPoint(33.5, 24);
    palm.AddCurveToPoint(33.8, 30, 32.6, 33, 30.4, 35);
    palm.AddLineToPoint(30.4, 39.5);
    palm.AddLineToPoint(20.6, 39.5);
    palm.AddLineToPoint(20.6, 35.5);
    palm.AddCurveToPoint(18.8, 33.5, 18, 30, 18.2, 24);
    palm.CloseSubpath();
    gc->FillPath(palm);
    // Thumb, spread outwards.
    gc->PushState();
    gc->Translate(20.6, 29.8);
    gc->Rotate(-50 * kPi / 180);
    gc->DrawRoundedRectangle(-9.6, -2.1, 11, 4.2, 2.1);
    gc->PopState();
    // Soft creases between the fingers so they read as separate.
    gc->SetPen(wxPen(wxColour(236, 190, 190), 0.6));
    for (int i = 0; i < 3; ++i) {
        const double x = (left[i] + width + left[i + 1]) / 2;
        gc->StrokeLine(x, std::max(top[i], top[i + 1]) + 2.5, x, 25);
    }
}

wxImage DrawStopSign() {
    wxImage image(kSize, kSize, false);
    image.SetRGB(wxRect(0, 0, kSize, kSize), kStopKey.Red(), kStopKey.Green(), kStopKey.Blue());
    {
        auto gc = Context(image);
        gc->SetPen(wxPen(wxColour(120, 20, 20), 1.0));
        gc->SetBrush(*wxWHITE_BRUSH);
        gc->FillPath(Octagon(gc.get(), 24, 24, 23.2));
        gc->StrokePath(Octagon(gc.get(), 24, 24, 23.2));
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(gc->CreateRadialGradientBrush(20, 17, 24, 24, 26, wxColour(236, 60, 50),
                                                   wxColour(184, 20, 24)));
        gc->FillPath(Octagon(gc.get(), 24, 24, 20.4));
        DrawHand(gc.get());
    }
    // Keep every pixel of the sign itself off the key colour.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool key = image.GetRed(x, y) == kStopKey.Red() &&
                             image.GetGreen(x, y) == kStopKey.Green() &&
                             image.GetBlue(x, y) == kStopKey.Blue();
            const double dx = x + 0.5 - 24, dy = y + 0.5 - 24;
            if (key && std::hypot(dx, dy) < 22)
                image.SetRGB(x, y, 231, 231, 230);
        }
    return image;
}

// --- output -----------------------------------------------------------------------------

// Writes `image` as XPM source with a 1-bit transparency: pixels at least half opaque keep
// their colour, the rest become "None".
bool WriteXpm(const wxImage& image, const std::string& path, const std::string& name) {
    const std::string alphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789#$%&*+-=@";
    std::map<unsigned long, int> index;
    std::vector<std::vector<int>> pixels(kSize, std::vector<int>(kSize, -1));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (image.GetAlpha(x, y) < 128)
                continue;
            const unsigned long rgb =
                (image.GetRed(x, y) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y);
            auto found = index.emplace(rgb, static_cast<int>(index.size()));
            pixels[y][x] = found.first->second;
        }
    const size_t colours = index.size() + 1;
    const int width = colours <= alphabet.size() ? 1 : 2;
    auto code = [&](int i) {
        // Code 0 is the transparent one.
        std::string out;
        for (int k = 0; k < width; ++k) {
            out.insert(out.begin(), alphabet[i % alphabet.size()]);
            i /= alphabet.size();
        }
        return out;
    };
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    std::fprintf(file, "/* XPM */\nstatic const char* const %s[] = {\n", name.c_str());
    std::fprintf(file, "\"%d %d %zu %d\",\n", kSize, kSize, colours, width);
    std::fprintf(file, "\"%s c None\",\n", code(0).c_str());
    std::vector<unsigned long> byIndex(index.size());
    for (const auto& entry : index)
        byIndex[entry.second] = entry.first;
    for (size_t i = 0; i < byIndex.size(); ++i)
        std::fprintf(file, "\"%s c #%06lX\",\n", code(i + 1).c_str(), byIndex[i]);
    for (int y = 0; y < kSize; ++y) {
        std::string row;
        for (int x = 0; x < kSize; ++x)
            row += code(pixels[y][x] + 1);
        std::fprintf(file, "\"%s\"%s\n", row.c_str(), y + 1 < kSize ? "," : "");
    }
    std::fprintf(file, "};\n");
    return std::fclose(file) == 0;
}

bool WriteRgbHeader(const wxImage& image, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    std::fprintf(file,
                 "// Generated by tools/draw-pages: the 48 x 48 stop sign as RGB bytes, row by "
                 "row.\n// Its background pixels are (230, 231, 230), the sign's mask colour.\n"
                 "#pragma once\n\nconstexpr int kStopSignSize = %d;\n\n"
                 "inline constexpr unsigned char kStopSignRgb[%d * %d * 3] = {\n",
                 kSize, kSize, kSize);
    const unsigned char* data = image.GetData();
    for (int i = 0; i < kSize * kSize * 3; ++i) {
        std::fprintf(file, "%s0x%02x,%s", i % 12 == 0 ? "    " : "", data[i],
                     i % 12 == 11 ? "\n" : " ");
    }
    std::fprintf(file, "};\n");
    return std::fclose(file) == 0;
}

// An enlarged copy on a checkerboard (transparent parts) for looking at the pixels.
bool WritePreview(wxImage image, const std::string& path) {
    const int zoom = 8;
    wxImage big = image.Scale(kSize * zoom, kSize * zoom, wxIMAGE_QUALITY_NEAREST);
    wxImage out(kSize * zoom, kSize * zoom, false);
    for (int y = 0; y < out.GetHeight(); ++y)
        for (int x = 0; x < out.GetWidth(); ++x) {
            const bool dark = ((x / 16) + (y / 16)) % 2;
            const bool shown = !big.HasAlpha() || big.GetAlpha(x, y) >= 128;
            if (shown)
                out.SetRGB(x, y, big.GetRed(x, y), big.GetGreen(x, y), big.GetBlue(x, y));
            else
                out.SetRGB(x, y, dark ? 200 : 240, dark ? 200 : 240, dark ? 200 : 240);
        }
    return out.SaveFile(path, wxBITMAP_TYPE_PNG);
}

class DrawPagesApp : public wxApp {
  public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        return true;
    }

    // Draws instead of running an event loop; the toolkit is started only for its
    // graphics context.
    int OnRun() override {
        if (argc < 2) {
            std::fprintf(stderr, "usage: draw-pages <resources/pages> [<preview-dir>]\n");
            return 2;
        }
        const std::string out = argv[1].ToStdString();
        const wxImage notepad = DrawNotepad();
        const wxImage instrument = DrawInstrument();
        const wxImage stop = DrawStopSign();
        bool ok = WriteXpm(notepad, out + "/notepad.xpm", "notepad_xpm") &&
                  WriteXpm(instrument, out + "/instrument.xpm", "instrument_xpm") &&
                  WriteRgbHeader(stop, out + "/stop_sign_rgb.h");
        kSize = 2 * kPoints;
        ok = ok && WriteXpm(DrawNotepad(), out + "/notepad_2x.xpm", "notepad_2x_xpm") &&
             WriteXpm(DrawInstrument(), out + "/instrument_2x.xpm", "instrument_2x_xpm");
        kSize = kPoints;
        if (ok && argc > 2) {
            const std::string preview = argv[2].ToStdString();
            ok = WritePreview(notepad, preview + "/notepad.png") &&
                 WritePreview(instrument, preview + "/instrument.png") &&
                 WritePreview(stop, preview + "/stop_sign.png");
        }
        if (!ok)
            std::fprintf(stderr, "draw-pages: cannot write the pictures\n");
        return ok ? 0 : 1;
    }
};

}  // namespace

wxIMPLEMENT_APP(DrawPagesApp);
