// Where the keyboard goes: the editor takes the typing, and the menus' keys reach
// their commands whichever control has the focus.
#include "window/main_frame.h"

#include <wx/weakref.h>  // after the toolkit's window headers, which it needs

#include "window/menu_accelerators.h"

namespace {

// A modal dialog takes the keyboard while it is up, and the main window, disabled
// meanwhile, loses its own focus. When the last dialog the window opened has gone, the
// keyboard goes back to the editor: a window manager activates the window again, but
// without one nothing does, and typed text would be lost until a click.
class DialogFocusReturn : public wxModalDialogHook {
  public:
    explicit DialogFocusReturn(MainFrame* window) : window(window) { Register(); }
    ~DialogFocusReturn() override { Unregister(); }

  protected:
    int Enter(wxDialog* dialog) override {
        if (Owns(dialog))
            ++open;
        return wxID_NONE;  // shown as usual
    }
    void Exit(wxDialog* dialog) override {
        if (!Owns(dialog) || --open > 0)
            return;
        // After the command that showed the dialog has done its part.
        window->CallAfter([this] {
            if (open > 0 || window->IsBeingDeleted())
                return;
            window->FocusEditor();
        });
    }

  private:
    bool Owns(wxDialog* dialog) const {
        wxWindow* parent = dialog->GetParent();
        return parent && wxGetTopLevelParent(parent) == window;
    }

    MainFrame* window;
    int open = 0;  // dialogs of the window shown now
};

}  // namespace

void MainFrame::SetUpKeyboard() {
    const auto keys = MenuAccelerators(GetMenuBar());
    YieldKeysToMenus(ScriptEditor, keys);
    YieldKeysToMenus(StatePane, keys);
    parts.Bind(this, wxEVT_ACTIVATE, [this](wxActivateEvent& event) { OnActivate(event); });
    dialogFocus = std::make_unique<DialogFocusReturn>(this);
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
