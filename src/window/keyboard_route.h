#pragma once

#include <memory>

class PartHandlers;
class wxActivateEvent;
class wxFrame;
class wxModalDialogHook;
class wxStyledTextCtrl;
class wxWindow;

// Where the keyboard goes in the main window: the editor takes the typing, the menus'
// keys reach their commands whichever control has the focus, and the keyboard comes back
// to the editor from dialogs, from other windows and from the splash screen. The output
// pane keeps it only when the user clicked into it.
class KeyboardRoute {
  public:
    // `frame`'s menu bar must be in place: its keys are taken from it.
    KeyboardRoute(wxFrame& frame, wxStyledTextCtrl* editor, wxStyledTextCtrl* pane,
                  PartHandlers& handlers);
    ~KeyboardRoute();
    KeyboardRoute(const KeyboardRoute&) = delete;
    KeyboardRoute& operator=(const KeyboardRoute&) = delete;

    void FocusEditor();
    // `window` (the splash screen) holds the keyboard while it is up; when it goes, the
    // keyboard comes back to the editor instead of going nowhere.
    void TakeFocusBackFrom(wxWindow* window);

  private:
    void OnActivate(wxActivateEvent& event);

    wxFrame& frame;
    wxStyledTextCtrl* editor;
    wxStyledTextCtrl* pane;
    // Gives the window the keyboard back once its modal dialogs have gone.
    std::unique_ptr<wxModalDialogHook> dialogFocus;
};
