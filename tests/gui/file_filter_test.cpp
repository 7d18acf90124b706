#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/uiaction.h>

#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "window/main_frame.h"

namespace {

class FileFilterTest : public MainFrameTest {
  protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        CreateFrame();
    }

    // The keys of a menu shortcut, pressed while the editor has the keyboard.
    void Shortcut(int key) {
        frame->Raise();
        EditorOf(frame)->SetFocus();
        PumpEvents();
        user.Char(key, wxMOD_CONTROL);
        PumpEvents();
    }

    wxUIActionSimulator user;
};

// The filter list as the dialog reads it: what each entry says and what it matches.
struct Filters {
    wxArrayString labels;
    wxArrayString patterns;
};

Filters Parse(const wxString& wildcard) {
    Filters filters;
    wxParseCommonDialogsFilter(wildcard, filters.labels, filters.patterns);
    return filters;
}

}  // namespace

// Open (Ctrl+O) and the first Save of a new script (Ctrl+S) offer the scripts first and
// every file second; the second pattern takes names without a dot and with another
// ending as well, and the first still takes only scripts.
TEST_F(FileFilterTest, OpenAndSaveOfferScriptsThenAllFiles) {
    Shortcut('O');
    EditorOf(frame)->AddText("x");
    Shortcut('S');
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_FALSE(prompts[0].save);
    EXPECT_TRUE(prompts[1].save);
    for (const FilePromptRequest& prompt : prompts) {
        const Filters filters = Parse(prompt.wildcard);
        ASSERT_EQ(filters.labels.size(), 2u) << prompt.wildcard;
        EXPECT_EQ(filters.patterns[0], "*.scp");
        EXPECT_EQ(filters.labels[1], "All files (*.*)");
        for (const char* name : {"a.scp", "README", "notes.txt", "x.SCP.bak"})
            EXPECT_TRUE(wxMatchWild(filters.patterns[1], name)) << name;
        EXPECT_FALSE(wxMatchWild(filters.patterns[0], "README"));
    }
}
