// The script editor: its set-up, its colouring and the command tips.
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

#include "editor/command_tip.h"
#include "editor/text_styler.h"
#include "settings/program_settings.h"
#include "widgets/readable_colours.h"
#include "window/command_ids.h"
#include "window/main_frame.h"
#include "window/restyle_range.h"
#include "window/script_check_view.h"

namespace {

const char* const kEditorStyles[] = {
    "fore:#808080,bold,face:Arial,size:12", "fore:#007f00,bold,face:Arial,size:12",
    "fore:#148989,bold,face:Arial,size:12", "fore:#404040,bold,face:Arial,size:12",
    "fore:#ff8501,bold,face:Arial,size:12", "fore:#00007f,bold,face:Arial,size:12",
    "fore:#000000,bold,face:Arial,size:12", "fore:#a020f0,bold,face:Arial,size:12",
    "fore:#b8860b,bold,face:Arial,size:12", "fore:#d40040,bold,face:Arial,size:12",
};
const int kCommandStyle = 9;

TipTexts TranslatedTipTexts() {
    TipTexts texts;
    texts.noInformation = _("No information!").utf8_str();
    texts.ccExplanation = _("\n<CC> is calculated channel number!").utf8_str();
    texts.pcExplanation = _("\n<PC> is physical channel number!").utf8_str();
    texts.aicExplanation = _("\n<AIC> is Analog input number!").utf8_str();
    texts.example = _("Example").utf8_str();
    // The command descriptions follow the language of the program's own texts.
    if (const wxLocale* locale = wxGetLocale())
        texts.language = locale->GetCanonicalName().BeforeFirst('_').Lower().utf8_string();
    return texts;
}

// The control would take the line numbers' look from whatever its default style holds
// at the moment, and its colours from its own table, which a dark theme does not
// reach. They get the desktop's plain text in the colours of its buttons instead, so
// that they look the same on every start and can be read on light and dark themes.
void StyleLineNumbers(wxStyledTextCtrl* editor) {
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    font.SetWeight(wxFONTWEIGHT_NORMAL);
    font.SetStyle(wxFONTSTYLE_NORMAL);
    font.SetUnderlined(false);
    const wxColour back = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    const wxColour fore = ReadableOn(back, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    editor->StyleSetFont(wxSTC_STYLE_LINENUMBER, font);
    editor->StyleSetBackground(wxSTC_STYLE_LINENUMBER, back);
    editor->StyleSetForeground(wxSTC_STYLE_LINENUMBER, fore);
}

}  // namespace

void MainFrame::CreateScriptEditor(wxWindow* parent, wxSizer* sizer) {
    ScriptEditor = new wxStyledTextCtrl(parent, ID_SCRIPT_EDITOR, wxDefaultPosition, wxDefaultSize,
                                        0, "stcwindow");
    sizer->Add(ScriptEditor, 1, wxEXPAND | wxALL, 2);
    ScriptEditor->SetLexer(wxSTC_LEX_CONTAINER);
    for (int style = 0; style <= kCommandStyle; ++style)
        ScriptEditor->StyleSetSpec(style, kEditorStyles[style]);
    ScriptEditor->StyleSetUnderline(kCommandStyle, true);
    ScriptEditor->ConvertEOLs(wxSTC_EOL_CRLF);
    ScriptEditor->SetEOLMode(wxSTC_EOL_CRLF);
    ScriptEditor->SetTabWidth(1);
    ScriptEditor->SetUseHorizontalScrollBar(false);
    ScriptEditor->SetMarginType(1, wxSTC_MARGIN_NUMBER);
    ScriptEditor->SetMarginWidth(1, 20);
    StyleLineNumbers(ScriptEditor);
    ScriptEditor->EmptyUndoBuffer();
    const wxColour tipBackground(253, 253, 166);
    ScriptEditor->CallTipSetBackground(tipBackground);
    // The control's grey tip text stands out from the pale yellow by less than 4 : 1.
    ScriptEditor->CallTipSetForeground(ReadableOn(tipBackground, wxColour(128, 128, 128)));
    // Zooming changes the size of the line numbers, so the margin is fitted again.
    parts.Bind(ScriptEditor, wxEVT_STC_ZOOM, [this](wxStyledTextEvent& event) {
        event.Skip();
        FitLineNumberMargin();
    });
    // A command tip belongs to the letter just typed. Once the user turns elsewhere (to
    // another window, to a command of the menu or the tool bar, to another script) it
    // would only hide the text, and Escape was the only way to be rid of it.
    parts.Bind(ScriptEditor, wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        ScriptEditor->CallTipCancel();
    });
    parts.Bind(this, wxEVT_MENU, [this](wxCommandEvent& event) {
        event.Skip();  // the command itself is handled as ever, after this
        if (ScriptEditor->CallTipActive())
            ScriptEditor->CallTipCancel();
    });
    parts.Bind(ScriptEditor, wxEVT_STC_MODIFIED, [this](wxStyledTextEvent& event) {
        event.Skip();
        // Emptied: a new script or one being loaded, which the tip does not belong to.
        if ((event.GetModificationType() & wxSTC_MOD_DELETETEXT) &&
            ScriptEditor->GetLength() == 0 && ScriptEditor->CallTipActive())
            ScriptEditor->CallTipCancel();
    });
    // Undo back to the saved text takes the "[changed]" mark away again, and leaving it
    // puts the mark up at once.
    for (const auto type : {wxEVT_STC_SAVEPOINTREACHED, wxEVT_STC_SAVEPOINTLEFT}) {
        parts.Bind(ScriptEditor, type, [this](wxStyledTextEvent& event) {
            event.Skip();
            UpdateTitle();
        });
    }
}

void MainFrame::OnStyleNeeded(wxStyledTextEvent& event) {
    if (event.GetId() == ID_STATE_PANE) {
        StyleStatePane(event.GetPosition());
        return;
    }
    StyleScripts(ScriptEditor, ScriptEditor->GetEndStyled(), event.GetPosition());
    FitLineNumberMargin();
    if (ScriptEditor->GetModify())
        UpdateTitle();
}

// Styles the editor up to `position`. The result equals a scan from the start of the
// text, but only the lines from the old styled end on are scanned, so a keystroke
// costs the same in a long script as in a short one. A known command whose last
// character is the one just after the old styled end (the letter just typed) gets
// its tip.
void MainFrame::StyleScripts(wxStyledTextCtrl* editor, int styledEnd, int position) {
    const int start = RestyleStart(editor, styledEnd);
    if (position <= start)
        return;
    const wxCharBuffer text = editor->GetTextRangeRaw(start, position);
    std::string styles;
    StyleScriptText(std::string_view(text.data(), text.length()), styles,
                    [&](size_t tokenEnd, const char* name) {
                        if (start + static_cast<int>(tokenEnd) == styledEnd + 1)
                            ShowCommandInfo(styledEnd, name);
                    });
    ApplyStyles(editor, start, styles);
}

void MainFrame::ApplyEditorSettings() {
    const ProgramSettings& settings = programSettings;
    ScriptEditor->SetTabWidth(settings.tabWidth);
    check->SetEnabled(settings.checkScript);
    if (settings.showLineNumbers) {
        ScriptEditor->SetMarginWidth(1, 20);
        StatePane->SetMarginWidth(1, 20);
        ScriptEditor->SetMarginType(1, wxSTC_MARGIN_NUMBER);
        FitLineNumberMargin();
    } else {
        ScriptEditor->SetMarginWidth(1, 0);
        StatePane->SetMarginWidth(1, 0);
    }
}

// The line-number margin is 20 pixels, which holds two digits at the usual size; a longer
// script or a larger zoom widens it so that no line number is cut to its last digits.
void MainFrame::FitLineNumberMargin() {
    const int width = ScriptEditor->GetMarginWidth(1);
    if (width == 0)
        return;  // line numbers are switched off
    int digits = 1;
    for (int lines = ScriptEditor->GetLineCount(); lines >= 10; lines /= 10)
        ++digits;
    const int zoom = ScriptEditor->GetZoom();
    // Measured again only when the digits, the zoom or the width changed.
    if (digits == lineNumberDigits && zoom == lineNumberZoom && width == lineNumberWidth)
        return;
    // The control keeps 3 pixels right of a number; one more keeps it off the left edge.
    const int needed = ScriptEditor->TextWidth(wxSTC_STYLE_LINENUMBER, wxString(digits, '9')) + 4;
    lineNumberDigits = digits;
    lineNumberZoom = zoom;
    lineNumberWidth = std::max(20, needed);
    if (lineNumberWidth != width)
        ScriptEditor->SetMarginWidth(1, lineNumberWidth);
}

void MainFrame::ShowCommandInfo(int position, const char* command) {
    if (!programSettings.showValueTooltips)
        return;
    const auto tip = LookUpCommandTip(database, command, TranslatedTipTexts());
    if (!tip)
        return;
    lastTipPosition = position;
    lastTipText = wxString::FromUTF8(tip->c_str(), tip->size());
    ScriptEditor->CallTipShow(position, lastTipText);
}

bool MainFrame::LoadCommandList() {
    CallForms forms;
    ReadCallForms(database, forms);  // without a reference every name is unknown to it
    check->SetForms(std::move(forms));
    return ::LoadCommandList(database);
}
