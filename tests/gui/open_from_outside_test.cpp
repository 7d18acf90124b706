// Scripts that reach the window from outside: named on the command line, or dropped
// on it from a file manager.
#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <filesystem>
#include <memory>

#include "startup/startup_script.h"
#include "support/main_frame_fixture.h"
#include "support/main_frame_parts.h"
#include "support/unsaved_question.h"
#include "window/main_frame.h"

namespace {

class OpenFromOutsideTest : public MainFrameTest {
  protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        CreateFrame();
    }
    void Drop(const std::vector<std::string>& paths) {
        wxArrayString files;
        for (const auto& p : paths)
            files.push_back(wxString::FromUTF8(p));
        wxDropFilesEvent event(wxEVT_DROP_FILES, static_cast<int>(files.size()),
                               new wxString[files.size()]);
        // The event owns and deletes the array it is given.
        for (size_t i = 0; i < files.size(); ++i)
            event.GetFiles()[i] = files[i];
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        PumpEvents();
    }
    // A key the user types into the editor, so the document has unsaved changes.
    void TypeIntoEditor(char c) {
        frame->Raise();
        EditorOf(frame)->SetFocus();
        wxUIActionSimulator keys;
        // Without a window manager the keyboard goes to the window under the pointer.
        keys.MouseMove(EditorOf(frame)->GetScreenRect().GetPosition() + wxPoint(60, 40));
        PumpEvents();
        keys.Text(std::string(1, c).c_str());
        PumpEvents();
    }
};

}  // namespace

TEST_F(OpenFromOutsideTest, ScriptNamedOnTheCommandLine) {
    std::filesystem::create_directory("sub");
    WriteFileBytes("sub/a.scp", "one\r\ntwo\r\n");
    const wxString full = wxString::FromUTF8(dir->File("sub/a.scp"));

    OpenStartupScript(frame, "sub/a.scp",
                      values.debugEnabled);  // relative to the working directory
    EXPECT_EQ(EditorText(), "one\r\ntwo\r\n");
    EXPECT_EQ(FileNameOf(frame), full);
    EXPECT_EQ(frame->GetTitle(), full + "  - Orvex");
    EXPECT_FALSE(EditorOf(frame)->GetModify());
    EXPECT_TRUE(prompts.empty()) << "no file prompt";
}

TEST_F(OpenFromOutsideTest, EveryByteValueFromTheCommandLine) {
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    WriteFileBytes("bytes.scp", all + std::string("\0tail", 5));
    OpenStartupScript(frame, dir->File("bytes.scp"), values.debugEnabled);
    const wxString text = EditorText();
    ASSERT_EQ(text.length(), all.size()) << "one character per byte, up to the NUL";
    EXPECT_EQ(text[0x80 - 1], wxUniChar(0x20AC));
    EXPECT_EQ(text[0xFF - 1], wxUniChar(0xFF));
    EXPECT_FALSE(EditorOf(frame)->GetModify());
}

TEST_F(OpenFromOutsideTest, UnreadableScriptOnTheCommandLineLeavesAnUnnamedDocument) {
    std::filesystem::create_directory("folder.scp");
    for (const char* word : {"missing.scp", "folder.scp"}) {
        SCOPED_TRACE(word);
        wxTEST_DIALOG(OpenStartupScript(frame, word, values.debugEnabled),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("open failed"));
        EXPECT_EQ(EditorText(), "");
        EXPECT_EQ(frame->GetTitle(), "unnamed  - Orvex");
    }
}

TEST_F(OpenFromOutsideTest, DroppedScriptOpensAfterTheQuestion) {
    WriteFileBytes("dropped.scp", "dropped\r\n");
    const wxString path = wxString::FromUTF8(dir->File("dropped.scp"));

    TypeIntoEditor('k');
    ASSERT_EQ(EditorText(), "k");
    wxTEST_DIALOG(Drop({dir->File("dropped.scp")}), AnswerUnsaved(kKeepEditing));
    EXPECT_EQ(EditorText(), "k") << "Cancel keeps the unsaved document";
    EXPECT_TRUE(EditorOf(frame)->GetModify());

    wxTEST_DIALOG(Drop({dir->File("dropped.scp")}), AnswerUnsaved(kDiscardChanges));
    EXPECT_EQ(EditorText(), "dropped\r\n");
    EXPECT_EQ(frame->GetTitle(), path + "  - Orvex");

    // Unchanged now: the next drop asks nothing (a question would stop the test).
    WriteFileBytes("second.scp", "second");
    WriteFileBytes("third.scp", "third");
    Drop({dir->File("second.scp"), dir->File("third.scp")});
    EXPECT_EQ(EditorText(), "second");
    EXPECT_NE(PaneOf(frame)->GetText().Find("Only the first dropped file was opened"), wxNOT_FOUND);
}

TEST_F(OpenFromOutsideTest, DroppedFileThatCannotBeReadKeepsTheDocument) {
    WriteFileBytes("keep.scp", "keep");
    frame->OpenScript(wxString::FromUTF8(dir->File("keep.scp")));
    wxTEST_DIALOG(Drop({dir->File("gone.scp")}), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(EditorText(), "keep");
    EXPECT_EQ(FileNameOf(frame), wxString::FromUTF8(dir->File("keep.scp")));
}

namespace {

// A window that starts dragging, as a file manager does, once the left button is held
// and the pointer moves; a timer goes on moving the pointer during the drag and drops.
class DragSource : public wxWindow {
  public:
    DragSource(wxWindow* parent, wxDataObject* data, wxPoint target)
        : wxWindow(parent, wxID_ANY, wxPoint(0, 0), wxSize(80, 80)), data(data), target(target) {
        SetBackgroundColour(*wxBLUE);
        Bind(wxEVT_MOTION, &DragSource::OnMotion, this);
        timer.Bind(wxEVT_TIMER, &DragSource::OnTick, this);
    }

  private:
    void OnMotion(wxMouseEvent& event) {
        if (!event.LeftIsDown() || started)
            return;
        started = true;
        wxDropSource source(*data, this);
        timer.Start(50);
        source.DoDragDrop(wxDrag_CopyOnly);
        timer.Stop();
    }
    void OnTick(wxTimerEvent&) {
        wxUIActionSimulator mouse;
        if (++ticks < 6) {
            const wxPoint now = wxGetMousePosition();
            mouse.MouseMove(now + (target - now) / 2);
        } else if (ticks == 6) {
            mouse.MouseMove(target);
        } else if (ticks == 8) {
            mouse.MouseUp();
        }
    }
    std::unique_ptr<wxDataObject> data;
    wxPoint target;
    wxTimer timer;
    bool started = false;
    int ticks = 0;
};

// Drags `data` with the real pointer from a small window onto the middle of `onto`.
void DragOnto(wxWindow* frame, wxDataObject* data, wxWindow* onto) {
    frame->Raise();
    PumpEvents();
    const wxRect rect = onto->GetScreenRect();
    auto* source = new DragSource(frame, data, rect.GetPosition() + wxPoint(80, 40));
    PumpEvents();
    const wxPoint start = source->GetScreenRect().GetPosition();
    wxUIActionSimulator mouse;
    mouse.MouseMove(start + wxPoint(20, 20));
    PumpEvents();
    mouse.MouseDown();
    PumpEvents();
    mouse.MouseMove(start + wxPoint(40, 40));  // the drag runs inside this motion's handler
    PumpEvents();
    source->Destroy();
    PumpEvents();
}

}  // namespace

TEST_F(OpenFromOutsideTest, FileDraggedOntoTheEditorOpens) {
    WriteFileBytes("dragged.scp", "dragged\r\n");
    const wxString path = wxString::FromUTF8(dir->File("dragged.scp"));
    // A file manager offers the file's name as text as well; the file must win.
    auto* data = new wxDataObjectComposite;
    auto* files = new wxFileDataObject;
    files->AddFile(path);
    data->Add(files, true);
    data->Add(new wxTextDataObject("file://" + path));
    DragOnto(frame, data, EditorOf(frame));
    EXPECT_EQ(EditorText(), "dragged\r\n");
    EXPECT_EQ(FileNameOf(frame), path);
}

TEST_F(OpenFromOutsideTest, TextDraggedOntoTheEditorIsInserted) {
    EditorOf(frame)->SetText("ab");
    DragOnto(frame, new wxTextDataObject("$u = urms(1)"), EditorOf(frame));
    EXPECT_EQ(EditorText(), "ab$u = urms(1)");
    EXPECT_EQ(FileNameOf(frame), "unnamed");
}
