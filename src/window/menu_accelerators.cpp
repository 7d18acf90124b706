#include "window/menu_accelerators.h"

#include <wx/menu.h>
#include <wx/stc/stc.h>

#include <memory>

namespace {

void CollectAccelerators(const wxMenu* menu, std::vector<wxAcceleratorEntry>& out) {
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSubMenu()) {
            CollectAccelerators(item->GetSubMenu(), out);
            continue;
        }
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (accel && accel->IsOk())
            out.emplace_back(accel->GetFlags(), accel->GetKeyCode(), item->GetId());
    }
}

// The control's key map names letters by their capital and the special keys by codes
// of its own.
int KeyMapCode(int keyCode) {
    if (keyCode >= 'a' && keyCode <= 'z')
        return keyCode - 'a' + 'A';
    static const struct {
        int wx, stc;
    } special[] = {
        {WXK_DOWN, wxSTC_KEY_DOWN},         {WXK_UP, wxSTC_KEY_UP},
        {WXK_LEFT, wxSTC_KEY_LEFT},         {WXK_RIGHT, wxSTC_KEY_RIGHT},
        {WXK_HOME, wxSTC_KEY_HOME},         {WXK_END, wxSTC_KEY_END},
        {WXK_PAGEUP, wxSTC_KEY_PRIOR},      {WXK_PAGEDOWN, wxSTC_KEY_NEXT},
        {WXK_DELETE, wxSTC_KEY_DELETE},     {WXK_INSERT, wxSTC_KEY_INSERT},
        {WXK_ESCAPE, wxSTC_KEY_ESCAPE},     {WXK_BACK, wxSTC_KEY_BACK},
        {WXK_TAB, wxSTC_KEY_TAB},           {WXK_RETURN, wxSTC_KEY_RETURN},
        {WXK_ADD, wxSTC_KEY_ADD},           {WXK_NUMPAD_ADD, wxSTC_KEY_ADD},
        {WXK_SUBTRACT, wxSTC_KEY_SUBTRACT}, {WXK_NUMPAD_SUBTRACT, wxSTC_KEY_SUBTRACT},
        {WXK_DIVIDE, wxSTC_KEY_DIVIDE},     {WXK_NUMPAD_DIVIDE, wxSTC_KEY_DIVIDE},
    };
    for (const auto& key : special) {
        if (key.wx == keyCode)
            return key.stc;
    }
    return keyCode;
}

int KeyMapModifiers(int flags) {
    int modifiers = 0;
    if (flags & wxACCEL_CTRL)
        modifiers |= wxSTC_KEYMOD_CTRL;
    if (flags & wxACCEL_SHIFT)
        modifiers |= wxSTC_KEYMOD_SHIFT;
    if (flags & wxACCEL_ALT)
        modifiers |= wxSTC_KEYMOD_ALT;
    return modifiers;
}

}  // namespace

std::vector<wxAcceleratorEntry> MenuAccelerators(const wxMenuBar* bar) {
    std::vector<wxAcceleratorEntry> keys;
    if (!bar)
        return keys;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i)
        CollectAccelerators(bar->GetMenu(i), keys);
    return keys;
}

void YieldKeysToMenus(wxStyledTextCtrl* control, const std::vector<wxAcceleratorEntry>& keys) {
    // Clearing a key binds it to "do nothing", which still counts as handled and so
    // would swallow the key; a binding to command 0 is no binding at all, and the key
    // goes on to the menus.
    for (const wxAcceleratorEntry& key : keys)
        control->CmdKeyAssign(KeyMapCode(key.GetKeyCode()), KeyMapModifiers(key.GetFlags()), 0);
}
