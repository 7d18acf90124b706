#include "widgets/page_keys.h"

#include <wx/defs.h>

int PageStepForKey(int keyCode, int modifiers) {
    // Alt or a further modifier makes it another shortcut, which the dialog leaves alone.
    if (modifiers == wxMOD_CONTROL) {
        if (keyCode == WXK_TAB || keyCode == WXK_PAGEDOWN || keyCode == WXK_NUMPAD_PAGEDOWN)
            return 1;
        if (keyCode == WXK_PAGEUP || keyCode == WXK_NUMPAD_PAGEUP)
            return -1;
    } else if (modifiers == (wxMOD_CONTROL | wxMOD_SHIFT) && keyCode == WXK_TAB) {
        return -1;
    }
    return 0;
}
