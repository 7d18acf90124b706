#include "window/program_icons.h"

#include <wx/bitmap.h>
#include <wx/image.h>

extern "C" {
extern const unsigned char orvex_icon_48_png[];
extern const unsigned long orvex_icon_48_png_size;
extern const unsigned char orvex_icon_128_png[];
extern const unsigned long orvex_icon_128_png_size;
extern const unsigned char orvex_icon_256_png[];
extern const unsigned long orvex_icon_256_png_size;
}

namespace {

void AddIcon(wxIconBundle& bundle, const wxImage& image) {
    if (!image.IsOk())
        return;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    bundle.AddIcon(icon);
}

}  // namespace

wxIconBundle ProgramIcons() {
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    wxIconBundle bundle;
    const wxImage large =
        wxBitmap::NewFromPNGData(orvex_icon_48_png, orvex_icon_48_png_size).ConvertToImage();
    // Title bars and menus want the small sizes; scaled down from the 48-pixel picture
    // with a good filter they stay clear, where the toolkit would pick any size.
    for (const int size : {16, 24, 32})
        AddIcon(bundle, large.Scale(size, size, wxIMAGE_QUALITY_HIGH));
    AddIcon(bundle, large);
    AddIcon(bundle,
            wxBitmap::NewFromPNGData(orvex_icon_128_png, orvex_icon_128_png_size).ConvertToImage());
    AddIcon(bundle,
            wxBitmap::NewFromPNGData(orvex_icon_256_png, orvex_icon_256_png_size).ConvertToImage());
    return bundle;
}
