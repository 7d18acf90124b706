#pragma once

#include "widgets/dialog_page.h"

class wxSizer;
struct ProgramSettings;

// Window ids of the settings dialog's controls. The static texts share one id: nothing
// looks them up.
enum SettingsControlId {
    ID_EOL_MODE = 10000,
    ID_SHOW_LINE_NUMBERS = 10001,
    ID_TAB_WIDTH = 10002,
    ID_SETTINGS_TEXT = 10003,
    ID_SHOW_VALUE_TOOLTIPS = 10004,
    ID_STOP_SIGN = 10005,
    ID_PORT_CHOICE = 10006,
    ID_CONNECTION_LINE = 10007,
    ID_VERIFY_VERSION = 10008,
    ID_CHECK_SCRIPT = 10009,
};

// Creates the editor controls as children of `parent` and arranges them in the returned
// sizer; with setSizer the sizer becomes the parent's, and with callFit as well the
// parent takes the sizer's size as its own and as its least size.
wxSizer* EditorPageLayout(wxWindow* parent, bool callFit, bool setSizer);

// The settings page for how scripts are typed and shown.
class EditorPage : public DialogPage {
  public:
    EditorPage(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    void LoadSettings(const ProgramSettings& settings);
    void StoreSettings(ProgramSettings& settings) const;
};
