/*
 * Builds the main window's menu bar out of six new wxMenu objects and returns it to the caller.
 * Each item pairs a command id with its label, and after the tab, its key. The menus go into the
 * bar in File, Edit, View, Sync, Preferences, Help order. The File menu also gets the recent
 * scripts of `document` through ShowRecentIn.
 */
#include "window/main_menus.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include "window/command_ids.h"
#include "window/script_document.h"

wxMenuBar* MakeMainMenuBar(ScriptDocument& document) {
    auto* file = new wxMenu;
    // Open COM and Close COM have no key of their own; they are reached through the menu or their
    // & letter.
    file->Append(ID_OPEN_COM, _("&Open COM"));
    file->Append(ID_CLOSE_COM, _("&Close COM"));
    file->Append(ID_NEW, _("&New\tCtrl-N"));
    file->Append(ID_OPEN_FILE, _("Open &File\tCtrl-O"));
    file->Append(ID_SAVE_FILE, _("&Save File\tCtrl-S"));
    file->Append(ID_SAVE_AS_FILE, _("&Save As File"));
    file->AppendSeparator();
    file->Append(ID_PRINT, _("&Print\tCtrl-P"));
    file->Append(ID_PAGE_VIEW, _("Page&view"));
    file->AppendSeparator();
    file->Append(ID_EXIT, _("E&xit\tAlt-F4"));
    // Called only after every fixed File item exists, including Exit.
    document.ShowRecentIn(file);

    auto* edit = new wxMenu;
    edit->Append(ID_UNDO, _("&Undo\tCtrl-Z"));
    edit->Append(ID_REDO, _("&Redo\tCtrl-Y"));
    edit->AppendSeparator();
    edit->Append(ID_CUT, _("Cu&t\tCtrl-X"));
    edit->Append(ID_COPY, _("&Copy\tCtrl-C"));
    edit->Append(ID_PASTE, _("&Paste\tCtrl-V"));
    // Find and replace, go to line and completion stand behind a separator after the Edit
    // menu's own items, then the script check's; they take keys no other item uses.
    edit->AppendSeparator();
    edit->Append(ID_FIND, _("&Find...\tCtrl-F"));
    edit->Append(ID_FIND_NEXT, _("Find &Next\tF3"));
    edit->Append(ID_FIND_PREVIOUS, _("Find &Previous\tShift-F3"));
    edit->Append(ID_REPLACE, _("R&eplace...\tCtrl-H"));
    edit->Append(ID_GO_TO_LINE, _("&Go to Line...\tCtrl-J"));
    edit->Append(ID_COMPLETE_COMMAND, _("Complete &Command\tCtrl-Space"));
    // The finding commands form their own group; F8 and Shift-F8 pair the same way that F3 and
    // Shift-F3 do for Find Next and Find Previous.
    edit->AppendSeparator();
    edit->Append(ID_NEXT_FINDING, _("Next &Finding\tF8"));
    edit->Append(ID_PREVIOUS_FINDING, _("Previous F&inding\tShift-F8"));

    auto* sync = new wxMenu;
    sync->Append(ID_SEND_SCRIPT, _("&Send Script\tCtrl-G"));
    sync->Append(ID_RECEIVE_SCRIPT, _("&Receive Script\tCtrl-L"));
    sync->Append(ID_CLEAR_STATE, _("&Clear State\tCtrl-Shift-C"));

    auto* preferences = new wxMenu;
    preferences->Append(ID_PROGRAM_SETUP, _("&Program Setup"));

    auto* helpMenu = new wxMenu;
    helpMenu->Append(ID_HELP, _("Orvex &Help\tF1"));
    helpMenu->Append(ID_ABOUT, _("&About...\tCtrl-A"));

    // This menu holds only Link Trace; its Ctrl-Shift-T differs from Clear State's Ctrl-Shift-C
    // only in the letter.
    auto* view = new wxMenu;
    view->Append(ID_LINK_TRACE, _("Link &Trace\tCtrl-Shift-T"));

    // The Append order below is the order on screen, not the order of building above: View stands
    // between Edit and Sync.
    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(edit, _("&Edit"));
    bar->Append(view, _("&View"));
    bar->Append(sync, _("&Sync"));
    bar->Append(preferences, _("Preferences"));
    bar->Append(helpMenu, _("&Help"));
    return bar;
}
