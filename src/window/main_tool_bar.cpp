/*
 * Fills a wxMTB tool bar with the main window's tools from one table. Each entry gives a kind, a
 * command id, a translated tip and two picture sets, the plain one and one with twice the pixels.
 * The loop makes a separator, a button or a toggle for each entry. It makes the tool transparent
 * when the bar has a gradient look, attaches the sharp pictures and the tip, and adds the tool to
 * the bar. After the loop the bar is redrawn once. Every tool except the connection toggle uses
 * the same id as the matching menu item.
 */
#include "window/main_tool_bar.h"

#include <wx/intl.h>

#include "toolbar/connect.xpm"
#include "toolbar/connect_2x.xpm"
#include "toolbar/connect_disabled.xpm"
#include "toolbar/connect_disabled_2x.xpm"
#include "toolbar/connected.xpm"
#include "toolbar/connected_2x.xpm"
#include "toolbar/new.xpm"
#include "toolbar/new_2x.xpm"
#include "toolbar/open.xpm"
#include "toolbar/open_2x.xpm"
#include "toolbar/open_disabled.xpm"
#include "toolbar/open_disabled_2x.xpm"
#include "toolbar/quit.xpm"
#include "toolbar/quit_2x.xpm"
#include "toolbar/receive.xpm"
#include "toolbar/receive_2x.xpm"
#include "toolbar/receive_disabled.xpm"
#include "toolbar/receive_disabled_2x.xpm"
#include "toolbar/save.xpm"
#include "toolbar/save_2x.xpm"
#include "toolbar/save_as.xpm"
#include "toolbar/save_as_2x.xpm"
#include "toolbar/save_as_disabled.xpm"
#include "toolbar/save_as_disabled_2x.xpm"
#include "toolbar/save_disabled.xpm"
#include "toolbar/save_disabled_2x.xpm"
#include "toolbar/send.xpm"
#include "toolbar/send_2x.xpm"
#include "toolbar/send_disabled.xpm"
#include "toolbar/send_disabled_2x.xpm"
#include "toolbar/setup.xpm"
#include "toolbar/setup_2x.xpm"
#include "toolbar/setup_disabled.xpm"
#include "toolbar/setup_disabled_2x.xpm"
#include "widgets/mtb.h"
#include "widgets/mtb_button.h"
#include "widgets/mtb_separator.h"
#include "widgets/mtb_toggle.h"
#include "window/command_ids.h"

namespace {

// Separator entries carry wxID_ANY, an empty tip and no pictures at all.
enum class Kind { kButton, kToggle, kSeparator };

// One XPM picture for each state; nullptr means the state has no picture. Quit and New give their
// normal picture for the disabled state as well.
struct Pictures {
    const char* const* normal;
    const char* const* pressed;
    const char* const* disabled;
};

struct ToolEntry {
    Kind kind;
    int id;
    wxString tip;
    Pictures pictures;
    Pictures sharp;  // twice the pixels, for screens with more than one pixel per point
};

// Every button and toggle has this size; separators are made without a size.
const wxSize kToolSize(36, 32);

}  // namespace

void FillMainToolBar(wxMTB* bar, int gradientLook) {
    // Built at each call: the tips are translated at the moment they are used.
    const ToolEntry tools[] = {
        {Kind::kButton,
         ID_EXIT,
         _("Quit"),
         {quit_xpm, nullptr, quit_xpm},
         {quit_2x_xpm, nullptr, quit_2x_xpm}},
        {Kind::kSeparator,
         wxID_ANY,
         wxString(),
         {nullptr, nullptr, nullptr},
         {nullptr, nullptr, nullptr}},
        {Kind::kButton,
         ID_NEW,
         _("New"),
         {new_xpm, nullptr, new_xpm},
         {new_2x_xpm, nullptr, new_2x_xpm}},
        {Kind::kButton,
         ID_OPEN_FILE,
         _("Open file"),
         {open_xpm, nullptr, open_disabled_xpm},
         {open_2x_xpm, nullptr, open_disabled_2x_xpm}},
        {Kind::kButton,
         ID_SAVE_FILE,
         _("Save file"),
         {save_xpm, nullptr, save_disabled_xpm},
         {save_2x_xpm, nullptr, save_disabled_2x_xpm}},
        {Kind::kButton,
         ID_SAVE_AS_FILE,
         _("Save file as..."),
         {save_as_xpm, nullptr, save_as_disabled_xpm},
         {save_as_2x_xpm, nullptr, save_as_disabled_2x_xpm}},
        {Kind::kSeparator,
         wxID_ANY,
         wxString(),
         {nullptr, nullptr, nullptr},
         {nullptr, nullptr, nullptr}},
        {Kind::kToggle,
         ID_TOGGLE_CONNECTION,
         _("Switch on/off serial connection"),
         {connect_xpm, connected_xpm, connect_disabled_xpm},
         {connect_2x_xpm, connected_2x_xpm, connect_disabled_2x_xpm}},
        {Kind::kButton,
         ID_RECEIVE_SCRIPT,
         _("Download script from VARO"),
         {receive_xpm, nullptr, receive_disabled_xpm},
         {receive_2x_xpm, nullptr, receive_disabled_2x_xpm}},
        {Kind::kButton,
         ID_SEND_SCRIPT,
         _("Send script to VARO"),
         {send_xpm, nullptr, send_disabled_xpm},
         {send_2x_xpm, nullptr, send_disabled_2x_xpm}},
        {Kind::kSeparator,
         wxID_ANY,
         wxString(),
         {nullptr, nullptr, nullptr},
         {nullptr, nullptr, nullptr}},
        {Kind::kButton,
         ID_PROGRAM_SETUP,
         _("Progam and serial connection parameters"),
         {setup_xpm, nullptr, setup_disabled_xpm},
         {setup_2x_xpm, nullptr, setup_disabled_2x_xpm}},
    };
    // The look is stored on the bar itself; any value above zero also makes every tool transparent
    // below.
    bar->gradient = gradientLook;
    for (const ToolEntry& entry : tools) {
        // Each of the three kinds assigns the tool, and the lines after the switch use it, so any
        // new Kind needs its own case here.
        wxMTBButton* tool = nullptr;
        switch (entry.kind) {
            case Kind::kSeparator:
                tool = new wxMTBSeparator(bar);
                // The transparency is set before Render, so the separator is first drawn already
                // matching the bar; the shared assignment after the switch sets the same value
                // again.
                tool->transparent = gradientLook > 0;
                tool->Render();
                break;
            case Kind::kButton:
                // The second picture argument is nullptr for every tool, both here and in the
                // sharp set. Only the toggle has a pressed picture.
                tool = new wxMTBButton(bar, entry.id, wxDefaultPosition, kToolSize,
                                       entry.pictures.normal, nullptr, entry.pictures.pressed,
                                       entry.pictures.disabled);
                break;
            case Kind::kToggle:
                tool = new wxMTBToggle(bar, entry.id, wxDefaultPosition, kToolSize,
                                       entry.pictures.normal, nullptr, entry.pictures.pressed,
                                       entry.pictures.disabled);
                break;
        }
        tool->transparent = gradientLook > 0;
        // Separators have no sharp pictures, because their table entries hold none.
        if (entry.kind != Kind::kSeparator)
            tool->SetSharpPictures(entry.sharp.normal, nullptr, entry.sharp.pressed,
                                   entry.sharp.disabled);
        // Separator entries have empty tips, so no tooltip is set for them.
        if (!entry.tip.empty())
            tool->SetToolTip(entry.tip);
        bar->AddTool(tool, false);
    }
    // One redraw after all tools are added, instead of one for each tool.
    bar->Redraw();
}
