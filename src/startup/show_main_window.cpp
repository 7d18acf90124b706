#include "startup/show_main_window.h"

#include "settings/program_settings.h"
#include "window/main_frame.h"

MainFrame* ShowMainWindow(const StartupValues& values, wxWindow* splash) {
    auto* frame = new MainFrame(values, Settings(), "Orvex", wxDefaultPosition, wxDefaultSize);
    frame->Show(true);
    frame->Raise();  // without a window manager nothing else gives a new window the keyboard
    frame->FocusEditor();
    if (splash)
        frame->TakeFocusBackFrom(splash);
    return frame;
}
