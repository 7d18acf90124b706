#include "widgets/headline_dialog.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "widgets/dialog_page.h"
#include "widgets/out_bar.h"
#include "widgets/out_bar_item.h"
#include "widgets/page_keys.h"
#include "widgets/radio_arrows.h"

HeadlineDialog::HeadlineDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                               const wxSize& pageSize, int buttonFlags) {
    Create(parent, id, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog");

    auto* outer = new wxBoxSizer(wxVERTICAL);
    auto* middle = new wxBoxSizer(wxHORIZONTAL);
    rightColumn = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);

    bar = new wxOutBar(this, wxID_ANY);
    middle->Add(bar, 0, wxALL | wxEXPAND, 0);

    // The placeholder text is never shown to a user: the creator selects a page first.
    headline = new wxStaticText(this, wxID_ANY, "Headline", wxDefaultPosition, wxDefaultSize,
                                wxNO_BORDER, "message");
    headline->SetFont(wxFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    rightColumn->Add(headline, 0, wxALL | wxEXPAND, 4);
    rightColumn->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxLI_HORIZONTAL, "message"),
                     0, wxALL | wxEXPAND, 4);
    container = new wxPanel(this, wxID_ANY, wxDefaultPosition, pageSize);
    container->SetMinSize(pageSize);
    rightColumn->Add(container, 1, wxALL | wxEXPAND, 4);
    middle->Add(rightColumn, 1, wxALL | wxEXPAND, 0);

    // The stretching space alone pushes Apply, OK and Cancel to the right end; a right
    // alignment flag means nothing along a horizontal row.
    if (buttonFlags & kHelpButton)
        buttons->Add(new wxButton(this, wxID_HELP, _("Help"), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "button"));
    buttons->Add(-1, -1, 1);
    if (buttonFlags & kApplyButton)
        buttons->Add(new wxButton(this, wxID_APPLY, _("Apply")));
    buttons->Add(new wxButton(this, wxID_OK, _("OK")));
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")));

    outer->Add(middle, 1, wxALL | wxEXPAND, 8);
    outer->Add(buttons, 0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(outer);
    Layout();
}

bool HeadlineDialog::AddPage(const char* const* xpm, const wxString& caption, DialogPage* page,
                             const wxString& headlineText, const char* const* sharpXpm) {
    if (count >= kMaxPages || !page)
        return false;
    if (count != 0)
        pages[count - 1]->Show(false);
    const int barWidth = bar->GetMinSize().x;
    auto* item =
        new wxOutBarItem(bar, kFirstItemId + count, wxDefaultPosition, wxDefaultSize, xpm, caption);
    if (sharpXpm != nullptr)
        item->SetSharpIcon(sharpXpm);
    bar->AddItem(item);
    if (bar->GetMinSize().x != barWidth) {
        GetSizer()->SetSizeHints(this);  // a caption in large text widened the bar
        Layout();
    }
    ChooseWithArrowKeysWithin(page);
    pages[count] = page;
    current = count;
    headlines[count] = headlineText.empty() ? caption : headlineText;
    ++count;
    FitPageArea(page);
    return true;
}

void HeadlineDialog::FitPageArea(DialogPage* page) {
    // A page that needs more room than the size the dialog was made with would be cut
    // off; the page area grows to the largest page instead.
    wxSize need = page->GetSize();
    need.IncTo(page->GetEffectiveMinSize());
    wxSize have = container->GetMinSize();
    if (need.x <= have.x && need.y <= have.y)
        return;
    have.IncTo(need);
    container->SetMinSize(have);
    GetSizer()->SetSizeHints(this);
    Layout();
}

void HeadlineDialog::SelectPage(int index) {
    if (index < 0 || index >= count)
        return;
    pages[current]->Show(false);
    current = index;
    DialogPage* page = pages[index];
    page->SetSize(wxRect(wxPoint(0, 0), container->GetClientSize()));
    page->Show(true);
    headline->SetLabel(headlines[index]);
    rightColumn->Layout();
    // The bar already shows the page when the user picked it there; a page chosen by the
    // program must be highlighted too, or the bar would point at another page.
    bar->SelectId(kFirstItemId + index);
}

void HeadlineDialog::SelectPageByName(const wxString& caption) {
    if (!bar->Select(caption))
        return;
    const int index = bar->GetSelection()->GetId() - kFirstItemId;
    if (index < kMaxPages)
        SelectPage(index);
}

void HeadlineDialog::TurnPage(int step) {
    if (count == 0)
        return;
    SelectPage(((current + step) % count + count) % count);
    FocusPage();
}

void HeadlineDialog::FocusPage() {
    if (count > 0) {
        for (wxWindow* child : pages[current]->GetChildren()) {
            if (child->IsShown() && child->CanAcceptFocusFromKeyboard()) {
                child->SetFocus();
                return;
            }
        }
    }
    bar->SetFocus();
}

DialogPage* HeadlineDialog::GetPage(int index) const {
    return index >= 0 && index < count ? pages[index] : nullptr;
}

wxString HeadlineDialog::GetHeadline() const {
    return headline->GetLabel();
}

void HeadlineDialog::OnApply(wxCommandEvent& event) {
    if (count > 0)
        pages[current]->OnApply(event);
}

void HeadlineDialog::OnHelp(wxCommandEvent& event) {
    if (count > 0)
        pages[current]->OnHelp(event);
}

void HeadlineDialog::OnOutBar(wxCommandEvent& event) {
    // Choice controls inside the pages report here as well; their ids lie outside the
    // item range, so they leave the page alone.
    const int index = event.GetId() - kFirstItemId;
    if (count > 0 && index >= 0 && index < count)
        SelectPage(index);
}

void HeadlineDialog::OnCharHook(wxKeyEvent& event) {
    // The keys of tabbed dialogs everywhere on the desktop; they turn the page from any
    // control, the bar included, before the control sees them.
    const int step = PageStepForKey(event.GetKeyCode(), event.GetModifiers());
    if (step == 0) {
        event.Skip();
        return;
    }
    TurnPage(step);
}

void HeadlineDialog::OnInitDialog(wxInitDialogEvent& event) {
    // The user opened the dialog to change something on the page shown, not to choose
    // a page: the keyboard starts there, the bar lies one Shift+Tab away.
    event.Skip();
    FocusPage();
}

// clang-format off
wxBEGIN_EVENT_TABLE(HeadlineDialog, wxDialog)
    EVT_BUTTON(wxID_APPLY, HeadlineDialog::OnApply)
    EVT_BUTTON(wxID_HELP, HeadlineDialog::OnHelp)
    EVT_CHOICE(wxID_ANY, HeadlineDialog::OnOutBar)
    EVT_CHAR_HOOK(HeadlineDialog::OnCharHook)
    EVT_INIT_DIALOG(HeadlineDialog::OnInitDialog)
wxEND_EVENT_TABLE()
