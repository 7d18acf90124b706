// The multi-page dialog frame: its button row, page bookkeeping, the page selector bar
// and how clicks and choice events travel between them.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "pages/instrument.xpm"
#include "pages/instrument_2x.xpm"
#include "pages/notepad.xpm"
#include "pages/notepad_2x.xpm"
#include "support/gui_support.h"
#include "widgets/dialog_page.h"
#include "widgets/headline_dialog.h"
#include "widgets/out_bar.h"
#include "widgets/out_bar_item.h"
#include "widgets/page_bitmaps.h"
#include "widgets/page_keys.h"

namespace {

const wxColour kHighlight(169, 209, 255);

// A page that counts the buttons the dialog forwards to it.
class CountingPage : public DialogPage {
  public:
    using DialogPage::DialogPage;
    void OnApply(wxCommandEvent&) override { ++applies; }
    void OnHelp(wxCommandEvent&) override { ++helps; }
    int applies = 0;
    int helps = 0;
};

wxColour PixelAt(const wxBitmap& bitmap, int x, int y) {
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The leftmost and rightmost column holding dark (text) pixels in the caption band.
std::pair<int, int> CaptionInk(const wxBitmap& buffer) {
    const wxImage image = buffer.ConvertToImage();
    int first = image.GetWidth(), last = -1;
    for (int y = 50; y < std::min(70, image.GetHeight()); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (image.GetRed(x, y) < 100 && image.GetGreen(x, y) < 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

// Lets the toolkit map and paint what was shown; the native events need an event loop,
// which wxYield provides where none runs.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

// What the mouse button sends: a left-button press on the item itself.
void Click(wxWindow* item) {
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(item);
    down.SetId(item->GetId());
    item->GetEventHandler()->ProcessEvent(down);
}

// What a pressed button sends; returns whether someone handled it.
bool Press(wxWindow* dialog, int id) {
    wxWindow* button = dialog->FindWindow(id);
    if (!button)
        return false;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    return button->GetEventHandler()->ProcessEvent(event);
}

class HeadlineDialogTest : public testing::Test {
  protected:
    void TearDown() override {
        for (wxWindow* window : made)
            window->Destroy();
        PumpEvents();
    }

    HeadlineDialog* MakeDialog(int flags = 0) {
        auto* dialog = new HeadlineDialog(nullptr, wxID_ANY, "Frame", wxSize(400, 200), flags);
        made.push_back(dialog);
        return dialog;
    }

    template <class Page = DialogPage>
    Page* AddPage(HeadlineDialog* dialog, const wxString& caption,
                  const wxString& headline = wxEmptyString) {
        auto* page =
            new Page(dialog->GetPageContainer(), wxID_ANY, wxDefaultPosition, wxSize(400, 200));
        EXPECT_TRUE(dialog->AddPage(notepad_xpm, caption, page, headline));
        return page;
    }

    static wxOutBarItem* Item(HeadlineDialog* dialog, int index) {
        return static_cast<wxOutBarItem*>(
            dialog->GetBar()->FindWindow(HeadlineDialog::kFirstItemId + index));
    }

    // Exactly the current page is visible and the bar highlights its item alone.
    static void ExpectShowing(HeadlineDialog* dialog, int index) {
        EXPECT_EQ(dialog->GetCurrentPage(), index);
        for (int i = 0; i < dialog->GetPageCount(); ++i) {
            EXPECT_EQ(dialog->GetPage(i)->IsShown(), i == index) << "page " << i;
            EXPECT_EQ(Item(dialog, i)->IsSelected(), i == index) << "item " << i;
        }
        EXPECT_EQ(dialog->GetBar()->GetSelection(), Item(dialog, index));
    }

    std::vector<wxWindow*> made;
};

TEST_F(HeadlineDialogTest, ButtonRowFollowsFlags) {
    struct Case {
        int flags;
        std::vector<int> buttons;  // left to right
    };
    const Case cases[] = {
        {0, {wxID_OK, wxID_CANCEL}},
        {HeadlineDialog::kApplyButton, {wxID_APPLY, wxID_OK, wxID_CANCEL}},
        {HeadlineDialog::kHelpButton, {wxID_HELP, wxID_OK, wxID_CANCEL}},
        {HeadlineDialog::kApplyButton | HeadlineDialog::kHelpButton,
         {wxID_HELP, wxID_APPLY, wxID_OK, wxID_CANCEL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        HeadlineDialog* dialog = MakeDialog(c.flags);
        const int width = dialog->GetClientSize().x;
        for (int id : {wxID_HELP, wxID_APPLY, wxID_OK, wxID_CANCEL}) {
            const bool wanted =
                std::find(c.buttons.begin(), c.buttons.end(), id) != c.buttons.end();
            EXPECT_EQ(dialog->FindWindow(id) != nullptr, wanted) << "button " << id;
        }
        int previousRight = -1;
        for (int id : c.buttons) {
            const wxRect rect = dialog->FindWindow(id)->GetRect();
            EXPECT_GT(rect.x, previousRight) << "button " << id;
            previousRight = rect.GetRight();
        }
        // Cancel closes the row at the right border, Help opens it at the left one, and
        // the buttons after the space keep to the right half.
        EXPECT_EQ(dialog->FindWindow(wxID_CANCEL)->GetRect().GetRight(), width - 8 - 1);
        if (c.flags & HeadlineDialog::kHelpButton) {
            EXPECT_EQ(dialog->FindWindow(wxID_HELP)->GetPosition().x, 8);
        }
        EXPECT_GT(dialog->FindWindow(wxID_OK)->GetPosition().x, width / 2);
    }
}

TEST_F(HeadlineDialogTest, LayoutPutsBarBesideHeadlineAndPageArea) {
    HeadlineDialog* dialog = MakeDialog();
    AddPage(dialog, "Only", "The only page");
    dialog->SelectPage(0);
    dialog->Show();
    Settle();
    EXPECT_EQ(dialog->GetName(), "dialog");
    wxOutBar* bar = dialog->GetBar();
    EXPECT_EQ(bar->GetName(), "wxOutBar");
    EXPECT_EQ(bar->GetSize().x, 120);
    EXPECT_EQ(bar->GetBackgroundColour(), *wxWHITE);
    const wxSize area = dialog->GetPageContainer()->GetSize();
    EXPECT_GE(area.x, 400);
    EXPECT_GE(area.y, 200);
    EXPECT_GT(dialog->GetPageContainer()->GetPosition().x, bar->GetRect().GetRight());
    EXPECT_EQ(dialog->GetHeadline(), "The only page");
    EXPECT_EQ(Item(dialog, 0)->GetName(), "Only");
}

TEST_F(HeadlineDialogTest, PageAreaGrowsToLargestPage) {
    // A page laid out larger than the size the dialog was made with must not be cut off.
    HeadlineDialog* dialog = MakeDialog();
    AddPage(dialog, "Small");
    auto* large =
        new DialogPage(dialog->GetPageContainer(), wxID_ANY, wxDefaultPosition, wxSize(400, 200));
    large->SetMinSize(wxSize(520, 300));
    ASSERT_TRUE(dialog->AddPage(instrument_xpm, "Large", large));
    dialog->SelectPage(1);
    const wxSize area = dialog->GetPageContainer()->GetClientSize();
    EXPECT_GE(area.x, 520);
    EXPECT_GE(area.y, 300);
    EXPECT_EQ(large->GetSize(), area);
}

TEST_F(HeadlineDialogTest, SeventeenthPageIsRefused) {
    HeadlineDialog* dialog = MakeDialog();
    for (int i = 0; i < HeadlineDialog::kMaxPages; ++i)
        AddPage(dialog, wxString::Format("Page %d", i));
    dialog->SelectPage(3);
    ExpectShowing(dialog, 3);

    auto* extra = new DialogPage(dialog->GetPageContainer());
    EXPECT_FALSE(dialog->AddPage(notepad_xpm, "Extra", extra, "Extra headline"));

    EXPECT_EQ(dialog->GetPageCount(), 16);
    EXPECT_EQ(dialog->GetBar()->GetItemCount(), 16);
    EXPECT_EQ(dialog->GetHeadline(), "Page 3");
    EXPECT_EQ(dialog->GetBar()->FindWindow(HeadlineDialog::kFirstItemId + 16), nullptr);
    EXPECT_FALSE(dialog->GetBar()->Select("Extra"));
    ExpectShowing(dialog, 3);
}

TEST_F(HeadlineDialogTest, AddPageTakesCaptionWhenHeadlineIsMissing) {
    HeadlineDialog* dialog = MakeDialog();
    EXPECT_EQ(dialog->GetHeadline(), "Headline");
    AddPage(dialog, "First", "First headline");
    AddPage(dialog, "Second");
    // Adding moves the bar to the new page but leaves the headline to SelectPage.
    EXPECT_EQ(dialog->GetHeadline(), "Headline");
    ExpectShowing(dialog, 1);
    EXPECT_FALSE(dialog->AddPage(notepad_xpm, "None", nullptr));
    EXPECT_EQ(dialog->GetPageCount(), 2);

    dialog->SelectPage(0);
    EXPECT_EQ(dialog->GetHeadline(), "First headline");
    dialog->SelectPage(1);
    EXPECT_EQ(dialog->GetHeadline(), "Second");
    ExpectShowing(dialog, 1);
}

TEST_F(HeadlineDialogTest, SelectingByNameOrIndex) {
    HeadlineDialog* dialog = MakeDialog();
    AddPage(dialog, "Editor", "Editing");
    AddPage(dialog, "Connection", "Connecting");
    AddPage(dialog, "Third", "Third one");

    dialog->SelectPageByName("Connection");
    ExpectShowing(dialog, 1);
    EXPECT_EQ(dialog->GetHeadline(), "Connecting");

    // Neither an unknown caption, nor a headline, nor the bar's own name is a page.
    for (const char* caption : {"Nowhere", "Editing", "wxOutBar", ""}) {
        dialog->SelectPageByName(caption);
        ExpectShowing(dialog, 1);
        EXPECT_EQ(dialog->GetHeadline(), "Connecting") << caption;
    }
    // Indexes of pages that do not exist are ignored too.
    for (int index : {-1, 3, 16}) {
        dialog->SelectPage(index);
        ExpectShowing(dialog, 1);
    }

    // Selecting by index moves the bar's highlight along.
    dialog->SelectPage(0);
    ExpectShowing(dialog, 0);
    EXPECT_EQ(dialog->GetHeadline(), "Editing");
}

TEST_F(HeadlineDialogTest, ApplyAndHelpGoToTheCurrentPage) {
    HeadlineDialog* dialog = MakeDialog(HeadlineDialog::kApplyButton | HeadlineDialog::kHelpButton);
    // Without pages the buttons are handled and do nothing.
    EXPECT_TRUE(Press(dialog, wxID_APPLY));
    EXPECT_TRUE(Press(dialog, wxID_HELP));

    auto* first = AddPage<CountingPage>(dialog, "First");
    AddPage(dialog, "Plain");
    auto* third = AddPage<CountingPage>(dialog, "Third");

    dialog->SelectPage(0);
    EXPECT_TRUE(Press(dialog, wxID_APPLY));
    EXPECT_TRUE(Press(dialog, wxID_HELP));
    EXPECT_TRUE(Press(dialog, wxID_HELP));
    EXPECT_EQ(first->applies, 1);
    EXPECT_EQ(first->helps, 2);

    // A page that does not override the operations takes the buttons quietly.
    dialog->SelectPage(1);
    EXPECT_TRUE(Press(dialog, wxID_APPLY));
    EXPECT_TRUE(Press(dialog, wxID_HELP));

    dialog->SelectPage(2);
    EXPECT_TRUE(Press(dialog, wxID_APPLY));
    EXPECT_EQ(third->applies, 1);
    EXPECT_EQ(third->helps, 0);
    EXPECT_EQ(first->applies, 1);
    EXPECT_EQ(first->helps, 2);
}

TEST_F(HeadlineDialogTest, ClickOnItemSwitchesPageOnlyWhenUnselected) {
    HeadlineDialog* dialog = MakeDialog();
    AddPage(dialog, "Editor", "Editing");
    AddPage(dialog, "Connection", "Connecting");
    dialog->SelectPageByName("Editor");
    dialog->Show();
    Settle();

    int choices = 0;
    dialog->GetBar()->Bind(wxEVT_CHOICE, [&](wxCommandEvent& event) {
        ++choices;
        event.Skip();
    });

    Click(Item(dialog, 1));
    EXPECT_EQ(choices, 1);
    ExpectShowing(dialog, 1);
    EXPECT_EQ(dialog->GetHeadline(), "Connecting");

    // The selected item ignores the click: no event, nothing changes.
    Click(Item(dialog, 1));
    EXPECT_EQ(choices, 1);
    ExpectShowing(dialog, 1);
    EXPECT_EQ(dialog->GetHeadline(), "Connecting");

    Click(Item(dialog, 0));
    EXPECT_EQ(choices, 2);
    ExpectShowing(dialog, 0);
    EXPECT_EQ(dialog->GetHeadline(), "Editing");
}

TEST_F(HeadlineDialogTest, ChoiceInsidePageReachesDialogWithoutSwitching) {
    HeadlineDialog* dialog = MakeDialog();
    DialogPage* first = AddPage(dialog, "Editor");
    AddPage(dialog, "Connection");
    const wxString entries[] = {"com1", "com2"};
    auto* choice = new wxChoice(first, 10006, wxDefaultPosition, wxDefaultSize, 2, entries);
    dialog->SelectPage(0);

    int atBar = 0, atDialog = 0;
    dialog->GetBar()->Bind(wxEVT_CHOICE, [&](wxCommandEvent& event) {
        ++atBar;
        event.Skip();
    });
    dialog->Bind(wxEVT_CHOICE, [&](wxCommandEvent& event) {
        ++atDialog;
        event.Skip();
    });

    wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
    picked.SetEventObject(choice);
    picked.SetInt(1);
    // Handled means the dialog's own handler took it: a plain dialog lets it fall through.
    EXPECT_TRUE(choice->GetEventHandler()->ProcessEvent(picked));
    EXPECT_EQ(atDialog, 1);
    EXPECT_EQ(atBar, 0);
    ExpectShowing(dialog, 0);
}

TEST_F(HeadlineDialogTest, BarScrollsInOnePixelSteps) {
    HeadlineDialog* dialog = MakeDialog();
    for (int i = 0; i < HeadlineDialog::kMaxPages; ++i)
        AddPage(dialog, wxString::Format("Page %d", i));
    dialog->Show();
    Settle();
    wxOutBar* bar = dialog->GetBar();
    ASSERT_LT(bar->GetClientSize().y, 16 * kOutBarItemHeight);

    int unitX = -1, unitY = -1;
    bar->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, 0);
    EXPECT_EQ(unitY, 1);
    EXPECT_EQ(bar->GetVirtualSize().y, 16 * kOutBarItemHeight);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(Item(dialog, i)->GetSize().y, kOutBarItemHeight);

    bar->Scroll(0, 35);
    Settle();
    int x = -1, y = -1;
    bar->GetViewStart(&x, &y);
    EXPECT_EQ(y, 35);
    EXPECT_EQ(Item(dialog, 0)->GetPosition().y, -35);
    EXPECT_EQ(Item(dialog, 3)->GetPosition().y, 3 * kOutBarItemHeight - 35);
}

// A page the program disabled (Connection while a connection is open) has no control to
// take the keyboard: the page keys leave it in the bar, not on a hidden control of the
// page before. A click on an item gives the keyboard to the bar as well.
TEST_F(HeadlineDialogTest, KeyboardStaysInTheDialogOnADisabledPage) {
    HeadlineDialog* dialog = MakeDialog();
    auto* first = AddPage(dialog, "Editor");
    auto* tick = new wxCheckBox(first, wxID_ANY, "Tick");
    auto* second = AddPage(dialog, "Connection");
    new wxCheckBox(second, wxID_ANY, "Greyed");
    second->Enable(false);
    dialog->SelectPage(0);
    dialog->Show();
    Settle();
    wxUIActionSimulator sim;
    const wxRect rect = dialog->GetScreenRect();
    sim.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
    Settle();
    tick->SetFocus();
    Settle();

    sim.Char(WXK_TAB, wxMOD_CONTROL);
    Settle();
    ExpectShowing(dialog, 1);
    EXPECT_EQ(wxWindow::FindFocus(), dialog->GetBar());
    sim.Char(WXK_PAGEDOWN, wxMOD_CONTROL);
    Settle();
    ExpectShowing(dialog, 0);
    EXPECT_EQ(wxWindow::FindFocus(), tick);

    Click(Item(dialog, 1));
    Settle();
    ExpectShowing(dialog, 1);
    EXPECT_EQ(wxWindow::FindFocus(), dialog->GetBar());
    EXPECT_TRUE(Item(dialog, 1)->HasFocusMark());
}

TEST(PageKeysTest, CtrlTabAndCtrlPageKeysTurnPagesAndNoOtherKeyDoes) {
    struct PageCase {
        int key;
        int modifiers;
        int step;
    };
    const PageCase pages[] = {
        {WXK_TAB, wxMOD_CONTROL, 1},
        {WXK_PAGEDOWN, wxMOD_CONTROL, 1},
        {WXK_NUMPAD_PAGEDOWN, wxMOD_CONTROL, 1},
        {WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT, -1},
        {WXK_PAGEUP, wxMOD_CONTROL, -1},
        {WXK_TAB, 0, 0},  // the next control
        {WXK_TAB, wxMOD_SHIFT, 0},
        {WXK_PAGEDOWN, 0, 0},  // the spin control's large step
        {WXK_PAGEDOWN, wxMOD_CONTROL | wxMOD_SHIFT, 0},
        {WXK_TAB, wxMOD_CONTROL | wxMOD_ALT, 0},  // the desktop's, not ours
        {'T', wxMOD_CONTROL, 0},
    };
    for (const PageCase& c : pages)
        EXPECT_EQ(PageStepForKey(c.key, c.modifiers), c.step) << c.key << " " << c.modifiers;
}

TEST(OutBarItemTest, CaptionIsCentredUnderTheIcon) {
    struct Case {
        wxSize text;
        wxPoint origin;
    };
    const Case cases[] = {
        {{40, 14}, {32, 53}},  // centred in the column and in the band
        {{41, 15}, {31, 52}},  // odd halves round down
        {{104, 20}, {0, 50}},  // exactly fills the column
        {{150, 14}, {0, 53}},  // too wide: starts at the left edge
        {{40, 26}, {32, 50}},  // too tall: starts at the band's top
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutBarCaptionOrigin(c.text), c.origin) << c.text.x << "x" << c.text.y;
}

TEST_F(HeadlineDialogTest, ItemsDrawHighlightIconAndCaption) {
    HeadlineDialog* dialog = MakeDialog();
    AddPage(dialog, "Editor");
    AddPage(dialog, "A caption far too wide for the bar, even a widened one");
    dialog->SelectPage(0);
    dialog->Show();
    Settle();
    wxOutBarItem* shortItem = Item(dialog, 0);
    wxOutBarItem* longItem = Item(dialog, 1);

    // The buffer follows the selection without waiting for a repaint.
    EXPECT_EQ(PixelAt(shortItem->GetBuffer(), 1, 1), kHighlight);
    EXPECT_EQ(PixelAt(longItem->GetBuffer(), 1, 1), *wxWHITE);
    Click(longItem);
    EXPECT_EQ(PixelAt(shortItem->GetBuffer(), 1, 1), *wxWHITE);
    EXPECT_EQ(PixelAt(longItem->GetBuffer(), 1, 1), kHighlight);
    Click(shortItem);

    // The long caption widened the bar as far as it goes, and every item with it. The
    // icon is centred in the column left of the scroll bar's room (at (28, 2) in an item
    // of the usual 120 pixels): its opaque pixels are copied, its transparent corner
    // shows the highlight.
    EXPECT_EQ(shortItem->GetClientSize().x, kOutBarItemMaxWidth);
    const int column = shortItem->GetClientSize().x - 16;
    const int iconX = (column - 48) / 2;
    const wxImage icon = wxBitmap(notepad_xpm).ConvertToImage();
    ASSERT_TRUE(icon.HasMask());
    const wxBitmap& buffer = shortItem->GetBuffer();
    EXPECT_EQ(PixelAt(buffer, iconX + 0, 2 + 0), kHighlight);
    const int px = 20, py = 30;  // on the paper
    ASSERT_FALSE(icon.IsTransparent(px, py));
    EXPECT_EQ(PixelAt(buffer, iconX + px, 2 + py),
              wxColour(icon.GetRed(px, py), icon.GetGreen(px, py), icon.GetBlue(px, py)));

    // A short caption is centred in the column; one too long even for the widest bar
    // starts at the left edge and runs to the item's right edge, where it is cut.
    const auto [first, last] = CaptionInk(buffer);
    EXPECT_NEAR((first + last) / 2.0, column / 2.0, 2);
    const auto [longFirst, longLast] = CaptionInk(longItem->GetBuffer());
    EXPECT_LE(longFirst, 2);
    EXPECT_GE(longLast, longItem->GetClientSize().x - 4);
}

// Larger desktop text makes the captions wider and taller: the items grow to show them
// whole, up to twice the usual width, and never shrink below the usual size.
TEST(OutBarItemTest, ItemsGrowWithTheirCaptions) {
    const struct {
        wxSize text, item;
    } cases[] = {
        {{80, 17}, {120, 70}},   // the usual text
        {{104, 20}, {128, 70}},  // fills the column: room on both sides
        {{120, 26}, {144, 76}},  // "Connection" in text half as large again
        {{400, 17}, {240, 70}},  // at most twice as wide; the rest is cut
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutBarItemSize(c.text), c.item) << c.text.x << "x" << c.text.y;
}

// Run once more with larger text and two pixels per point: the captions of the
// settings dialog are read whole, and the bar shows the pictures with twice the pixels.
TEST_F(HeadlineDialogTest, CaptionsWholeAndSharpAtTheScreensScale) {
    HeadlineDialog* dialog = MakeDialog();
    wxPanel* container = dialog->GetPageContainer();
    dialog->AddPage(notepad_xpm, "Editor", new DialogPage(container, wxID_ANY), "", notepad_2x_xpm);
    dialog->AddPage(instrument_xpm, "Connection", new DialogPage(container, wxID_ANY), "",
                    instrument_2x_xpm);
    dialog->SelectPage(0);
    dialog->Show();
    Settle();
    for (int i = 0; i < 2; ++i) {
        wxOutBarItem* item = Item(dialog, i);
        wxSize text;
        item->GetTextExtent(item->GetCaption(), &text.x, &text.y, nullptr, nullptr,
                            wxTheFontList->FindOrCreateFont(10, wxFONTFAMILY_DEFAULT,
                                                            wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
        EXPECT_GE(item->GetClientSize().x - 16, text.x) << item->GetCaption();
        EXPECT_GE(item->GetClientSize().y, 50 + text.y) << item->GetCaption();
        const wxBitmap& buffer = item->GetBuffer();
        EXPECT_EQ(buffer.GetScaleFactor(), item->GetContentScaleFactor());
        EXPECT_EQ(buffer.GetLogicalSize(), item->GetClientSize());
    }
    // On a screen of two pixels per point the icon is the sharp picture, pixel for pixel.
    if (dialog->GetContentScaleFactor() >= 2.0) {
        wxOutBarItem* item = Item(dialog, 0);
        const wxImage shown = item->GetBuffer().ConvertToImage();
        const wxImage sharp(notepad_2x_xpm);
        const int iconX = 2 * ((item->GetClientSize().x - 16 - 48) / 2), iconY = 4;
        int same = 0, opaque = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x) {
                if (sharp.IsTransparent(x, y))
                    continue;
                ++opaque;
                same += shown.GetRed(iconX + x, iconY + y) == sharp.GetRed(x, y) &&
                        shown.GetGreen(iconX + x, iconY + y) == sharp.GetGreen(x, y) &&
                        shown.GetBlue(iconX + x, iconY + y) == sharp.GetBlue(x, y);
            }
        EXPECT_GT(same, opaque * 9 / 10) << same << " of " << opaque;
    }
    SaveScreenshot(dialog, "dialog-frame-scale-" + std::to_string(static_cast<int>(
                                                       dialog->GetContentScaleFactor() * 10)));
}

TEST(DialogPageBitmapsTest, StopSignIsMaskedOnKeyColour) {
    const wxBitmap sign = PageBitmaps(0);
    ASSERT_TRUE(sign.IsOk());
    EXPECT_EQ(sign.GetWidth(), 48);
    EXPECT_EQ(sign.GetHeight(), 48);
    ASSERT_NE(sign.GetMask(), nullptr);
    const wxImage image = sign.ConvertToImage();
    ASSERT_TRUE(image.HasMask());
    EXPECT_TRUE(image.IsTransparent(0, 0));
    EXPECT_TRUE(image.IsTransparent(47, 47));
    EXPECT_FALSE(image.IsTransparent(24, 24));
    EXPECT_FALSE(image.IsTransparent(24, 2));  // the white border
    for (int index : {-1, 1, 2})
        EXPECT_FALSE(PageBitmaps(index).IsOk()) << index;
}

TEST_F(HeadlineDialogTest, ScreenshotsOfBothPages) {
    HeadlineDialog* dialog = MakeDialog(HeadlineDialog::kApplyButton | HeadlineDialog::kHelpButton);
    dialog->SetTitle("Dialog frame");

    DialogPage* editor = AddPage(dialog, "Editor", "Text input settings");
    auto* editorSizer = new wxBoxSizer(wxVERTICAL);
    editorSizer->Add(new wxCheckBox(editor, wxID_ANY, "Show line numbers"), 0, wxALL, 5);
    editorSizer->Add(new wxCheckBox(editor, wxID_ANY, "Show value tooltips"), 0, wxALL, 5);
    editor->SetSizer(editorSizer);

    auto* connection =
        new DialogPage(dialog->GetPageContainer(), wxID_ANY, wxDefaultPosition, wxSize(400, 200));
    auto* connectionSizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(connection, wxID_ANY, PageBitmaps(0)), 0, wxALL, 5);
    row->Add(new wxStaticText(connection, wxID_ANY, "Check the instrument's interface."), 0,
             wxALIGN_CENTER | wxALL, 5);
    connectionSizer->Add(row);
    const wxString ports[] = {"com1"};
    connectionSizer->Add(
        new wxChoice(connection, 10006, wxDefaultPosition, wxDefaultSize, 1, ports), 0, wxALL, 5);
    connection->SetSizer(connectionSizer);
    ASSERT_TRUE(dialog->AddPage(instrument_xpm, "Connection", connection, "Connection settings"));

    dialog->SelectPageByName("Editor");
    dialog->Show();
    Settle();
    EXPECT_FALSE(SaveScreenshot(dialog, "dialog-page1").empty());

    Click(Item(dialog, 1));
    ExpectShowing(dialog, 1);
    Settle();
    EXPECT_FALSE(SaveScreenshot(dialog, "dialog-page2").empty());
}

}  // namespace
