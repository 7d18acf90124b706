#include "window/script_view.h"

#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stc/stc.h>

#include <algorithm>

#include "editor/command_tip.h"
#include "editor/text_styler.h"
#include "reference/known_commands.h"
#include "settings/program_settings.h"
#include "text/ascii_bytes.h"
#include "widgets/go_to_line_dialog.h"
#include "widgets/readable_colours.h"
#include "window/command_ids.h"
#include "window/part_handlers.h"
#include "window/restyle_range.h"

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

ScriptView::ScriptView(wxWindow& frame, wxWindow* parent, wxSizer* sizer, CommandDatabase& database,
                       const ProgramSettings& settings, PartHandlers& handlers, Show status)
    : database(database), settings(settings), status(std::move(status)) {
    editor = new wxStyledTextCtrl(parent, ID_SCRIPT_EDITOR, wxDefaultPosition, wxDefaultSize, 0,
                                  "stcwindow");
    sizer->Add(editor, 1, wxEXPAND | wxALL, 2);
    editor->SetLexer(wxSTC_LEX_CONTAINER);
    for (int style = 0; style <= kCommandStyle; ++style)
        editor->StyleSetSpec(style, kEditorStyles[style]);
    editor->StyleSetUnderline(kCommandStyle, true);
    editor->ConvertEOLs(wxSTC_EOL_CRLF);
    editor->SetEOLMode(wxSTC_EOL_CRLF);
    editor->SetTabWidth(1);
    editor->SetUseHorizontalScrollBar(false);
    editor->SetMarginType(1, wxSTC_MARGIN_NUMBER);
    editor->SetMarginWidth(1, 20);
    StyleLineNumbers(editor);
    editor->EmptyUndoBuffer();
    const wxColour tipBackground(253, 253, 166);
    editor->CallTipSetBackground(tipBackground);
    // The control's grey tip text stands out from the pale yellow by less than 4 : 1.
    editor->CallTipSetForeground(ReadableOn(tipBackground, wxColour(128, 128, 128)));
    // Zooming changes the size of the line numbers, so the margin is fitted again.
    handlers.Bind(editor, wxEVT_STC_ZOOM, [this](wxStyledTextEvent& event) {
        event.Skip();
        FitLineNumberMargin();
    });
    // A command tip belongs to the letter just typed. Once the user turns elsewhere (to
    // another window, to a command of the menu or the tool bar, to another script) it
    // would only hide the text, and Escape was the only way to be rid of it.
    handlers.Bind(editor, wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        editor->CallTipCancel();
    });
    handlers.Bind(&frame, wxEVT_MENU, [this](wxCommandEvent& event) {
        event.Skip();  // the command itself is handled as ever, after this
        if (editor->CallTipActive())
            editor->CallTipCancel();
    });
    handlers.Bind(editor, wxEVT_STC_MODIFIED, [this](wxStyledTextEvent& event) {
        event.Skip();
        // Emptied: a new script or one being loaded, which the tip does not belong to.
        if ((event.GetModificationType() & wxSTC_MOD_DELETETEXT) && editor->GetLength() == 0 &&
            editor->CallTipActive())
            editor->CallTipCancel();
    });
    handlers.Bind(editor, wxEVT_STC_AUTOCOMP_COMPLETED,
                  [this](wxStyledTextEvent& event) { CompletionChosen(event); });
}

void ScriptView::Style(int position) {
    StyleFrom(editor->GetEndStyled(), position);
    FitLineNumberMargin();
}

// Styles the editor up to `position`. The result equals a scan from the start of the
// text, but only the lines from the old styled end on are scanned, so a keystroke
// costs the same in a long script as in a short one. A known command whose last
// character is the one just after the old styled end (the letter just typed) gets
// its tip.
void ScriptView::StyleFrom(int styledEnd, int position) {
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

void ScriptView::ApplySettings() {
    editor->SetTabWidth(settings.tabWidth);
    if (settings.showLineNumbers) {
        editor->SetMarginWidth(1, 20);
        editor->SetMarginType(1, wxSTC_MARGIN_NUMBER);
        FitLineNumberMargin();
    } else {
        editor->SetMarginWidth(1, 0);
    }
}

// The line-number margin is 20 pixels, which holds two digits at the usual size; a longer
// script or a larger zoom widens it so that no line number is cut to its last digits.
void ScriptView::FitLineNumberMargin() {
    const int width = editor->GetMarginWidth(1);
    if (width == 0)
        return;  // line numbers are switched off
    int digits = 1;
    for (int lines = editor->GetLineCount(); lines >= 10; lines /= 10)
        ++digits;
    const int zoom = editor->GetZoom();
    // Measured again only when the digits, the zoom or the width changed.
    if (digits == lineNumberDigits && zoom == lineNumberZoom && width == lineNumberWidth)
        return;
    // The control keeps 3 pixels right of a number; one more keeps it off the left edge.
    const int needed = editor->TextWidth(wxSTC_STYLE_LINENUMBER, wxString(digits, '9')) + 4;
    lineNumberDigits = digits;
    lineNumberZoom = zoom;
    lineNumberWidth = std::max(20, needed);
    if (lineNumberWidth != width)
        editor->SetMarginWidth(1, lineNumberWidth);
}

void ScriptView::ShowCommandInfo(int position, const char* command) {
    if (!settings.showValueTooltips)
        return;
    const auto tip = LookUpCommandTip(database, command, TranslatedTipTexts());
    if (!tip)
        return;
    lastTipPosition = position;
    lastTipText = wxString::FromUTF8(tip->c_str(), tip->size());
    editor->CallTipShow(position, lastTipText);
}

void ScriptView::CompleteCommand() {
    const int caret = editor->GetCurrentPos();
    const int lineStart = editor->PositionFromLine(editor->LineFromPosition(caret));
    const wxCharBuffer before = editor->GetTextRangeRaw(lineStart, caret);
    const std::string line(before.data(), before.length());
    size_t begin = line.size();
    while (begin > 0 && IsNameByte(line[begin - 1]))
        --begin;
    const std::string prefix = line.substr(begin);

    const std::vector<std::string> names = KnownCommandsStartingWith(prefix);
    if (names.empty()) {
        status(prefix.empty() ? _("No command reference is loaded")
                              : wxString::Format(_("No known command begins with \"%s\""),
                                                 wxString::FromUTF8(prefix)));
        return;
    }
    std::string list;
    for (const std::string& name : names) {
        if (!list.empty())
            list += ' ';
        list += name;
    }
    status(wxString());
    editor->AutoCompSetIgnoreCase(false);
    editor->AutoCompSetSeparator(' ');
    // A single candidate is still shown, so the user sees what will be put in.
    editor->AutoCompSetChooseSingle(false);
    editor->AutoCompShow(static_cast<int>(prefix.size()), wxString::FromUTF8(list));
}

// A chosen name gets its tip, just as typing its last letter would show it.
void ScriptView::CompletionChosen(wxStyledTextEvent& event) {
    const wxString name = event.GetText();
    const int end = editor->GetCurrentPos();
    if (name.empty() || end <= 0)
        return;
    ShowCommandInfo(end - 1, name.utf8_str());
}

void ScriptView::GoToLine() {
    const int current = editor->LineFromPosition(editor->GetCurrentPos()) + 1;
    GoToLineDialog dialog(wxGetTopLevelParent(editor), current, editor->GetLineCount());
    if (dialog.ShowModal() != wxID_OK)
        return;
    const int line = dialog.GetLine() - 1;
    editor->GotoLine(line);  // also scrolls the line into view
    editor->SetFocus();
}
