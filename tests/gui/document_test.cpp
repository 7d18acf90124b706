#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <csignal>
#include <filesystem>

#include "settings/program_settings.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "support/unsaved_question.h"
#include "window/callback_timer.h"
#include "window/command_ids.h"
#include "window/main_frame.h"

namespace {
bool TitleHasChangedMark(MainFrame* frame) {
    return frame->GetTitle().Contains("[changed]");
}
}  // namespace

class DocumentTest : public MainFrameTest {
  protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        CreateFrame();
    }
    void Open(const std::string& path) {
        promptAnswers.push_back(wxString::FromUTF8(path));
        SendCommand(ID_OPEN_FILE);
    }
    void SaveAs(const std::string& path) {
        promptAnswers.push_back(wxString::FromUTF8(path));
        SendCommand(ID_SAVE_AS_FILE);
    }
    // Typing as the user does, so the control styles and the title follows.
    void Type(const char* text) {
        EditorOf(frame)->AddText(text);
        EditorOf(frame)->Colourise(0, -1);
        PumpEvents();
    }
    void TypeNewLine() {
        EditorOf(frame)->NewLine();
        EditorOf(frame)->Colourise(0, -1);
    }

    // Real input: a click into the editor gives it the keyboard, with a window manager
    // as without one (where the keyboard goes to the window under the pointer).
    void ClickIntoEditor() {
        frame->Raise();
        PumpEvents();
        const wxRect rect = EditorOf(frame)->GetScreenRect();
        user.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        PumpEvents();
        user.MouseClick();
        PumpEvents();
    }
    void Press(int key, int modifiers = wxMOD_NONE) {
        user.Char(key, modifiers);
        PumpEvents();
    }
    void Keys(const char* text) {
        user.Text(text);
        PumpEvents();
    }
    // "x", the Enter key, "y".
    void TypeTwoLines() {
        Keys("x");
        Press(WXK_RETURN);
        Keys("y");
    }

    wxUIActionSimulator user;
};

// Answers the message box and keeps what it showed for the test to look at.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog> {
  public:
    ExpectMessage(wxString* text, long* style = nullptr, int answer = wxID_OK)
        : text(text), style(style), answer(answer) {}

  protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        *text = dialog->GetMessage();
        if (style)
            *style = dialog->GetMessageDialogStyle();
        return answer;
    }

  private:
    wxString* text;
    long* style;
    int answer;
};

TEST_F(DocumentTest, OpenTypeSaveFollowsTheTitle) {
    const std::string path = dir->File("a.scp");
    WriteFileBytes(path, "one\r\ntwo\r\n");
    Open(path);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_FALSE(prompts[0].save);
    EXPECT_EQ(prompts[0].message, "Open file dialog");
    EXPECT_EQ(prompts[0].defaultDir, ".");
    EXPECT_TRUE(prompts[0].wildcard.StartsWith("files (*.scp)|*.scp|"));
    EXPECT_EQ(EditorText(), "one\r\ntwo\r\n") << "line ends are kept";
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(path) + "  - Orvex");

    EditorOf(frame)->GotoPos(EditorOf(frame)->GetLength());
    Type("x");
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(path) + " [changed] - Orvex");

    SendCommand(ID_SAVE_FILE);
    EXPECT_EQ(prompts.size(), 1u) << "Save of an opened document asks for no file";
    EXPECT_EQ(ReadFileBytes(path), "one\r\ntwo\r\nx");
    EXPECT_FALSE(EditorOf(frame)->GetModify());
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(path) + "  - Orvex");
}

TEST_F(DocumentTest, UndoAfterOpenBringsBackThePreviousText) {
    Type("before");
    EditorOf(frame)->SetSavePoint();
    WriteFileBytes(dir->File("c.scp"), "opened");
    Open(dir->File("c.scp"));
    EXPECT_EQ(EditorText(), "opened");
    SendCommand(ID_UNDO);
    EXPECT_EQ(EditorText(), "before");
    EXPECT_TRUE(EditorOf(frame)->GetModify());
}

// "DOS/Windows" writes what the editor holds; "Unix" writes every line with LF, the
// file's own and the typed ones alike.
TEST_F(DocumentTest, LineEndsFollowTheLineEndMode) {
    const std::string path = dir->File("ends.scp");
    WriteFileBytes(path, "a\r\nb\n");
    for (int eolMode : {0, 2}) {
        SCOPED_TRACE(eolMode);
        Settings().eolMode = eolMode;
        Open(path);
        EditorOf(frame)->GotoPos(EditorOf(frame)->GetLength());
        TypeNewLine();  // as the first line ends: CR LF
        Type("c");
        SendCommand(ID_SAVE_FILE);
        EXPECT_EQ(ReadFileBytes(path), eolMode == 0 ? "a\r\nb\n\r\nc" : "a\nb\n\nc");
        WriteFileBytes(path, "a\r\nb\n");
    }
}

// A script saves back byte for byte, whatever its line ends, and a line typed into it
// ends as its first line does (a new script, or one without any line end, types CR LF).
TEST_F(DocumentTest, TypedLinesEndAsTheScriptsOwnAndEveryByteSavesBack) {
    const struct {
        const char* what;
        std::string file;
        const char* typedEnd;
    } cases[] = {
        {"CR LF", "volt 1\r\namp 2\r\n", "\r\n"},
        {"LF", "volt 1\namp 2\n", "\n"},
        {"mixed, CR LF first", "volt 1\r\namp 2\n# x\r\n", "\r\n"},
        {"mixed, LF first", "volt 1\namp 2\r\n", "\n"},
        {"lone CRs", "volt 1\ramp 2\r", "\r\n"},
        {"no line end", "volt 1", "\r\n"},
        {"8-bit text",
         "# 10 \xB5"
         "A\r\n\x80\r\n",
         "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir->File("script.scp");
        WriteFileBytes(path, c.file);
        Open(path);
        SaveAs(dir->File("copy.scp"));
        EXPECT_EQ(ReadFileBytes(dir->File("copy.scp")), c.file) << "opened and saved unchanged";

        Open(path);
        ClickIntoEditor();
        Press(WXK_END, wxMOD_CONTROL);
        TypeTwoLines();
        Press('s', wxMOD_CONTROL);
        EXPECT_EQ(ReadFileBytes(path), c.file + "x" + c.typedEnd + "y");
    }

    // New: CR LF again after a script with LF line ends.
    WriteFileBytes(dir->File("lf.scp"), "a\n");
    Open(dir->File("lf.scp"));
    SendCommand(ID_NEW);
    ClickIntoEditor();
    TypeTwoLines();
    SaveAs(dir->File("new.scp"));
    EXPECT_EQ(ReadFileBytes(dir->File("new.scp")), "x\r\ny");
}

// Undo back to the text last saved: the title loses its mark at once, as the document
// has nothing left to save.
TEST_F(DocumentTest, UndoBackToTheSavedTextClearsTheMark) {
    const std::string path = dir->File("undo.scp");
    WriteFileBytes(path, "volt 1\r\n");
    Open(path);
    const wxString unchanged = wxString::FromUTF8(path) + "  - Orvex";
    ClickIntoEditor();
    Press(WXK_END, wxMOD_CONTROL);
    Keys("amp");
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(path) + " [changed] - Orvex");
    for (int i = 0; i < 3 && EditorOf(frame)->GetModify(); ++i)
        Press('z', wxMOD_CONTROL);
    EXPECT_EQ(EditorText(), "volt 1\r\n");
    EXPECT_FALSE(EditorOf(frame)->GetModify());
    EXPECT_EQ(frame->GetTitle(), unchanged);
    Press('y', wxMOD_CONTROL);  // Redo leaves the saved text again
    EXPECT_TRUE(TitleHasChangedMark(frame));
}

TEST_F(DocumentTest, EveryByteValueOpensAndSavesBackUnchanged) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string path = dir->File("bytes.scp");
    WriteFileBytes(path, all);
    Open(path);
    const wxString text = EditorText();
    EXPECT_EQ(text.length(), all.size()) << "one character for each byte";
    EXPECT_EQ(text[0x80 - 1], wxUniChar(0x20AC)) << "the euro sign";
    EXPECT_EQ(text[0xFF - 1], wxUniChar(0xFF));
    SaveAs(dir->File("copy.scp"));
    EXPECT_EQ(ReadFileBytes(dir->File("copy.scp")), all);
}

// A file holding NUL bytes opens whole, says where the first one is, and saves back with
// every byte: saving what came before the first NUL alone would destroy the rest.
TEST_F(DocumentTest, NulBytesOpenWholeAndSaveBack) {
    const std::string file("a\rb\r\nc\0after the NUL\r\n\0\0volt 1\r\n", 32);
    const std::string path = dir->File("nul.scp");
    WriteFileBytes(path, file);
    promptAnswers.push_back(wxString::FromUTF8(path));
    ClickIntoEditor();
    Press('o', wxMOD_CONTROL);
    const wxCharBuffer raw = EditorOf(frame)->GetTextRaw();
    EXPECT_EQ(std::string(raw.data(), raw.length()), file);
    EXPECT_EQ(PaneOf(frame)->GetText(),
              "!The script holds NUL bytes, the first in line 3, column 2\n");
    Press(WXK_END, wxMOD_CONTROL);
    Keys("x");
    Press('s', wxMOD_CONTROL);
    EXPECT_EQ(ReadFileBytes(path), file + "x");
}

// A script saved as UTF-16 is no 8-bit text; the user learns why it looks as it does.
TEST_F(DocumentTest, AUtf16FileIsNamedAsSuch) {
    const std::string path = dir->File("wide.scp");
    WriteFileBytes(path, std::string("\xFF\xFEv\0o\0l\0t\0", 10));
    Open(path);
    EXPECT_EQ(PaneOf(frame)->GetText(),
              "!The file " + wxString::FromUTF8(path) +
                  " was saved as UTF-16: save it as plain text\n"
                  "!The script holds NUL bytes, the first in line 1, column 4\n");
    SaveAs(dir->File("copy.scp"));
    EXPECT_EQ(ReadFileBytes(dir->File("copy.scp")), std::string("\xFF\xFEv\0o\0l\0t\0", 10));
}

TEST_F(DocumentTest, CharacterOutsideTheCodePageRefusesTheSave) {
    const std::string path = dir->File("keep.scp");
    WriteFileBytes(path, "old");
    Open(path);
    EditorOf(frame)->SetText(wxString::FromUTF8("line one\r\nomega \xCE\xA9 here"));
    EditorOf(frame)->Colourise(0, -1);
    PumpEvents();
    wxTEST_DIALOG(SendCommand(ID_SAVE_FILE),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("refused character"));
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_TRUE(EditorOf(frame)->GetModify());
    EXPECT_TRUE(TitleHasChangedMark(frame));
}

TEST_F(DocumentTest, FailedSaveKeepsChangesAndOldFile) {
    Type("text");
    // The directory does not exist.
    wxTEST_DIALOG(SaveAs(dir->File("missing/x.scp")), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_TRUE(prompts.back().save);
    EXPECT_TRUE(EditorOf(frame)->GetModify());
    EXPECT_TRUE(TitleHasChangedMark(frame));
    EXPECT_EQ(FileNameOf(frame), "unnamed");

    // A full disk: the old file stays whole.
    const std::string path = dir->File("full.scp");
    const std::string old(2000, 'o');
    WriteFileBytes(path, old);
    EditorOf(frame)->SetText(wxString(std::string(8000, 'n')));
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    wxTEST_DIALOG(SaveAs(path), wxExpectModal<wxMessageDialog>(wxID_OK));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_TRUE(EditorOf(frame)->GetModify());
}

TEST_F(DocumentTest, SaveOfANewDocumentAsksForAFile) {
    Type("new script");
    SendCommand(ID_SAVE_FILE);  // the prompt is cancelled
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompts[0].save);
    EXPECT_EQ(prompts[0].message, "Save file dialog");
    EXPECT_TRUE(prompts[0].wildcard.StartsWith(" files (*.scp)|*.scp|"));
    EXPECT_FALSE(std::filesystem::exists("unnamed"));
    EXPECT_TRUE(EditorOf(frame)->GetModify());

    promptAnswers.push_back(wxString::FromUTF8(dir->File("named.scp")));
    SendCommand(ID_SAVE_FILE);
    EXPECT_EQ(ReadFileBytes(dir->File("named.scp")), "new script");
    EXPECT_EQ(FileNameOf(frame), wxString::FromUTF8(dir->File("named.scp")));
}

// A named pipe would wait for a writer and a device would never end: both are refused
// at once, as a missing file is, and the document stays as it was.
TEST_F(DocumentTest, UnreadableFileLeavesTheDocument) {
    ASSERT_EQ(mkfifo(dir->File("pipe.scp").c_str(), 0644), 0);
    const struct {
        std::string path;
        const char* reason;
    } files[] = {
        {dir->File("does-not-exist.scp"), "No such file or directory"},
        {dir->File("pipe.scp"), "not a regular file"},
        {"/dev/zero", "not a regular file"},
    };
    Type("mine");
    EditorOf(frame)->SetSavePoint();
    for (const auto& file : files) {
        SCOPED_TRACE(file.path);
        wxString message;
        wxTEST_DIALOG(Open(file.path), ExpectMessage(&message));
        EXPECT_TRUE(message.Contains(wxString::FromUTF8(file.path))) << message;
        EXPECT_TRUE(message.Contains(file.reason)) << message;
        EXPECT_EQ(EditorText(), "mine");
        EXPECT_EQ(FileNameOf(frame), "unnamed");
    }
}

TEST_F(DocumentTest, QuestionGuardsNewAndOpen) {
    Type("keep me");
    wxTEST_DIALOG(SendCommand(ID_NEW), ExpectDialog<wxMessageDialog>([](wxMessageDialog* box) {
                      EXPECT_TRUE(box->GetMessage().StartsWith("You have unsaved changes!"));
                      const long style = box->GetMessageDialogStyle();
                      EXPECT_EQ(style & wxICON_MASK, wxICON_NONE) << "the question shows no icon";
                      EXPECT_EQ(style & (wxYES_NO | wxCANCEL), wxYES_NO | wxCANCEL);
                      EXPECT_EQ(style & (wxNO_DEFAULT | wxCANCEL_DEFAULT), 0)
                          << "Enter saves rather than discards";
                      EXPECT_EQ(ButtonLabel(box->GetYesLabel()), "&Save");
                      EXPECT_EQ(ButtonLabel(box->GetNoLabel()), "&Discard");
                      EXPECT_EQ(ButtonLabel(box->GetCancelLabel()), "&Cancel");
                      return static_cast<int>(kKeepEditing);
                  }));
    EXPECT_EQ(EditorText(), "keep me");
    WriteFileBytes(dir->File("b.scp"), "other");
    promptAnswers.push_back(wxString::FromUTF8(dir->File("b.scp")));
    wxTEST_DIALOG(SendCommand(ID_OPEN_FILE), AnswerUnsaved(kKeepEditing));
    EXPECT_EQ(EditorText(), "keep me");
    EXPECT_TRUE(prompts.empty()) << "Cancel stops before the file prompt";

    wxTEST_DIALOG(SendCommand(ID_NEW), AnswerUnsaved(kDiscardChanges));
    EXPECT_EQ(EditorText(), "");
    EXPECT_EQ(frame->GetTitle(), "unnamed  - Orvex");
    EXPECT_TRUE(prompts.empty()) << "Discard saves nothing";
    SendCommand(ID_UNDO);  // the history survives New
    EXPECT_EQ(EditorText(), "keep me");
    EXPECT_TRUE(EditorOf(frame)->GetModify());
}

// Save in the question saves as Save File would, and the command goes on only when the
// script is safely on disk.
TEST_F(DocumentTest, SaveInTheQuestionSavesFirst) {
    WriteFileBytes(dir->File("next.scp"), "next");

    // A named script is written under its name, then the command goes on.
    WriteFileBytes(dir->File("named.scp"), "old");
    Open(dir->File("named.scp"));
    EditorOf(frame)->DocumentEnd();
    Type(" more");
    promptAnswers.push_back(wxString::FromUTF8(dir->File("next.scp")));
    wxTEST_DIALOG(SendCommand(ID_OPEN_FILE), AnswerUnsaved(kSaveChanges));
    EXPECT_EQ(ReadFileBytes(dir->File("named.scp")), "old more");
    EXPECT_EQ(EditorText(), "next");
    ASSERT_EQ(prompts.size(), 2u) << "no name asked for a named script";
    EXPECT_FALSE(prompts[1].save);

    // An unnamed script needs a name first; a cancelled name prompt loses nothing and
    // stops the command.
    SendCommand(ID_NEW);
    Type("fresh");
    prompts.clear();
    promptAnswers.push_back(std::nullopt);
    wxTEST_DIALOG(SendCommand(ID_NEW), AnswerUnsaved(kSaveChanges));
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(prompts[0].save);
    EXPECT_EQ(EditorText(), "fresh");
    EXPECT_TRUE(EditorOf(frame)->GetModify());
    EXPECT_FALSE(std::filesystem::exists("unnamed"));

    // With a name given, the script is saved there and the command goes on.
    promptAnswers.push_back(wxString::FromUTF8(dir->File("fresh.scp")));
    wxTEST_DIALOG(SendCommand(ID_NEW), AnswerUnsaved(kSaveChanges));
    EXPECT_EQ(ReadFileBytes(dir->File("fresh.scp")), "fresh");
    EXPECT_EQ(EditorText(), "");
    EXPECT_EQ(FileNameOf(frame), "unnamed");
}

// A save that fails keeps the document, and the command that asked does not go on.
TEST_F(DocumentTest, FailedSaveInTheQuestionStopsTheCommand) {
    Type("precious");
    promptAnswers.push_back(wxString::FromUTF8(dir->File("missing/x.scp")));
    wxTEST_DIALOG(SendCommand(ID_NEW), AnswerUnsaved(kSaveChanges),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("save failed"));
    EXPECT_EQ(EditorText(), "precious");
    EXPECT_TRUE(EditorOf(frame)->GetModify());
}

// The real question, answered with the keyboard: Escape keeps the script, the Discard
// button's key lets it go.
TEST_F(DocumentTest, QuestionAnsweredWithKeys) {
    ClickIntoEditor();
    Keys("abc");
    ASSERT_EQ(EditorText(), "abc");
    // The question runs its own event loop: the key comes from a timer inside it.
    int key = 0;
    int modifiers = wxMOD_NONE;
    CallbackTimer answer{[&] { user.Char(key, modifiers); }};
    const auto pressLater = [&](int pressed, int with) {
        key = pressed;
        modifiers = with;
        answer.StartOnce(700);
    };
    pressLater(WXK_ESCAPE, wxMOD_NONE);
    Press('n', wxMOD_CONTROL);
    EXPECT_EQ(EditorText(), "abc") << "Escape keeps the unsaved script";
    pressLater('d', wxMOD_ALT);
    Press('n', wxMOD_CONTROL);
    EXPECT_EQ(EditorText(), "") << "Discard lets it go";
    EXPECT_TRUE(prompts.empty());
}
