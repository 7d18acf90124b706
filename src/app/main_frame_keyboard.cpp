// Where the keyboard goes: the editor takes the typing, and the menus' keys reach
// their commands whichever control has the focus.
#include "app/main_frame.h"

#include <wx/weakref.h>  // after the toolkit's window headers, which it needs

#include "app/menu_accelerators.h"

void MainFrame::SetUpKeyboard() {
    const auto keys = MenuAccelerators(GetMenuBar());
    YieldKeysToMenus(ScriptEditor, keys);
    YieldKeysToMenus(StatePane, keys);
    Bind(wxEVT_ACTIVATE, &MainFrame::OnActivate, this);
}

void MainFrame::FocusEditor() {
    ScriptEditor->SetFocus();
}

// Coming back from a dialog or message box, the keyboard would otherwise stay with
// whatever the toolkit restores, or with nothing at all. A user who had clicked into
// the output pane keeps it.
void MainFrame::OnActivate(wxActivateEvent& event) {
    event.Skip();
    if (!event.GetActive())
        return;
    CallAfter([this] {
        if (FindFocus() != StatePane)
            FocusEditor();
    });
}

void MainFrame::TakeFocusBackFrom(wxWindow* window) {
    wxWeakRef<MainFrame> self(this);
    window->Bind(wxEVT_DESTROY, [self, window](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != window || !self)
            return;
        self->CallAfter([self] {
            if (!self)
                return;
            self->Raise();
            self->FocusEditor();
        });
    });
}
