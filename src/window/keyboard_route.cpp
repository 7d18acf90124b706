#include "window/keyboard_route.h"

#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/stc/stc.h>
#include <wx/weakref.h>  // after the toolkit's window headers, which it needs

#include <functional>
#include <utility>

#include "window/menu_accelerators.h"
#include "window/part_handlers.h"

namespace {

// A modal dialog takes the keyboard while it is up, and the main window, disabled
// meanwhile, loses its own focus. When the last dialog the window opened has gone, the
// keyboard goes back to the editor: a window manager activates the window again, but
// without one nothing does, and typed text would be lost until a click.
class DialogFocusReturn : public wxModalDialogHook {
  public:
    DialogFocusReturn(wxFrame& window, std::function<void()> focusEditor)
        : window(window), focusEditor(std::move(focusEditor)) {
        Register();
    }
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
        window.CallAfter([this] {
            if (open > 0 || window.IsBeingDeleted())
                return;
            focusEditor();
        });
    }

  private:
    bool Owns(wxDialog* dialog) const {
        wxWindow* parent = dialog->GetParent();
        return parent && wxGetTopLevelParent(parent) == &window;
    }

    wxFrame& window;
    std::function<void()> focusEditor;
    int open = 0;  // dialogs of the window shown now
};

}  // namespace

KeyboardRoute::KeyboardRoute(wxFrame& frame, wxStyledTextCtrl* editor, wxStyledTextCtrl* pane,
                             PartHandlers& handlers)
    : frame(frame), editor(editor), pane(pane) {
    const auto keys = MenuAccelerators(frame.GetMenuBar());
    YieldKeysToMenus(editor, keys);
    YieldKeysToMenus(pane, keys);
    handlers.Bind(&frame, wxEVT_ACTIVATE, [this](wxActivateEvent& event) { OnActivate(event); });
    dialogFocus = std::make_unique<DialogFocusReturn>(frame, [this] { FocusEditor(); });
}

KeyboardRoute::~KeyboardRoute() = default;

void KeyboardRoute::FocusEditor() {
    editor->SetFocus();
}

// Coming back from a dialog or message box, the keyboard would otherwise stay with
// whatever the toolkit restores, or with nothing at all. A user who had clicked into
// the output pane keeps it.
void KeyboardRoute::OnActivate(wxActivateEvent& event) {
    event.Skip();
    if (!event.GetActive())
        return;
    frame.CallAfter([this] {
        if (wxWindow::FindFocus() != pane)
            FocusEditor();
    });
}

void KeyboardRoute::TakeFocusBackFrom(wxWindow* window) {
    wxWeakRef<wxFrame> self(&frame);
    wxWeakRef<wxWindow> typing(editor);
    window->Bind(wxEVT_DESTROY, [self, typing, window](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() != window || !self)
            return;
        self->CallAfter([self, typing] {
            if (!self || !typing)
                return;
            self->Raise();
            typing->SetFocus();
        });
    });
}
