// The menu items of find and replace, go to line, completion and recent scripts. They
// stand behind a separator after the File and Edit menus' own items, and take keys no
// other item uses.
#include <wx/menu.h>

#include "window/command_ids.h"
#include "window/main_frame.h"
#include "window/recent_scripts.h"

void MainFrame::BuildComfortMenus(wxMenu* file, wxMenu* edit) {
    edit->AppendSeparator();
    edit->Append(ID_FIND, _("&Find...\tCtrl-F"));
    edit->Append(ID_FIND_NEXT, _("Find &Next\tF3"));
    edit->Append(ID_FIND_PREVIOUS, _("Find &Previous\tShift-F3"));
    edit->Append(ID_REPLACE, _("R&eplace...\tCtrl-H"));
    edit->Append(ID_GO_TO_LINE, _("&Go to Line...\tCtrl-J"));
    edit->Append(ID_COMPLETE_COMMAND, _("Complete &Command\tCtrl-Space"));

    recent->ShowIn(file);
}
