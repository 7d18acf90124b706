// The custom tool bar: the tools' state machine and commands, their rendered looks,
// and the main window's set of tools.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

#include <iterator>
#include <string>
#include <vector>

#include "support/gui_support.h"
#include "widgets/mtb.h"
#include "widgets/mtb_button.h"
#include "widgets/mtb_separator.h"
#include "widgets/mtb_toggle.h"
#include "window/main_tool_bar.h"

namespace {

// 8 x 8 pictures in one plain colour each, so that a pixel tells which one was drawn.
const char* const red_xpm[] = {"8 8 1 1",  "r c #FF0000", "rrrrrrrr", "rrrrrrrr", "rrrrrrrr",
                               "rrrrrrrr", "rrrrrrrr",    "rrrrrrrr", "rrrrrrrr", "rrrrrrrr"};
// Green is the hover picture of the dressed button in IconFollowsTheState and the pressed picture
// of every toggle made below.
const char* const green_xpm[] = {"8 8 1 1",  "g c #00FF00", "gggggggg", "gggggggg", "gggggggg",
                                 "gggggggg", "gggggggg",    "gggggggg", "gggggggg", "gggggggg"};
const char* const blue_xpm[] = {"8 8 1 1",  "b c #0000FF", "bbbbbbbb", "bbbbbbbb", "bbbbbbbb",
                                "bbbbbbbb", "bbbbbbbb",    "bbbbbbbb", "bbbbbbbb", "bbbbbbbb"};

// Yellow appears only as the dressed button's disabled picture, so a yellow pixel proves that the
// disabled picture was chosen.
const char* const yellow_xpm[] = {"8 8 1 1",  "y c #FFFF00", "yyyyyyyy", "yyyyyyyy", "yyyyyyyy",
                                  "yyyyyyyy", "yyyyyyyy",    "yyyyyyyy", "yyyyyyyy", "yyyyyyyy"};

// These match the single colour of each picture above, so a pixel read from a tool's buffer can be
// compared with the picture that should be there.
const wxColour kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kYellow(255, 255, 0);
// White and mid grey are the two edge colours: light on top and left and dark on bottom and right
// for a raised tool, the other way round for a sunken one. kHoverFace is the light fill of a
// classic tool under the mouse.
const wxColour kWhite(255, 255, 255), kEdgeGrey(128, 128, 128), kHoverFace(232, 232, 232);

// The face colour comes from the system theme and differs between platforms, so the tests compare
// against it rather than against a fixed value.
wxColour ButtonFace() {
    return wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
}

// Reads only red, green and blue. Any alpha in the image plays no part in the comparisons.
wxColour At(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Gives "255,0,0" for red, so EXPECT_EQ on two such strings prints both colours when they differ.
std::string Rgb(const wxColour& c) {
    return std::to_string(c.Red()) + "," + std::to_string(c.Green()) + "," +
           std::to_string(c.Blue());
}

// Compares colours as text, so that a failure says which colour was found.
#define EXPECT_PIXEL(image, x, y, colour) EXPECT_EQ(Rgb(At(image, x, y)), Rgb(colour))

// Test views of the protected parts.
class ProbeBar : public wxMTB {
  public:
    using wxMTB::wxMTB;
    // Exposes the bar's protected off-screen buffer. Read it after Render or after a size event
    // has rebuilt the buffer.
    wxImage Image() const { return buffer->ConvertToImage(); }
};

class ProbeButton : public wxMTBButton {
  public:
    using wxMTBButton::wxMTBButton;
    // Exposes the tool's buffer. The tests read it straight after Send, Enable or SetCaption, so
    // each of those redraws the buffer without a separate Render.
    wxImage Image() const { return buffer->ConvertToImage(); }
    // The left column of the icon in the tool. For a 36-wide tool and an 8-wide picture it is (36
    // − 8) / 2 = 14.
    int ImageX() const { return imageX; }
};

class ProbeToggle : public wxMTBToggle {
  public:
    using wxMTBToggle::wxMTBToggle;
    wxImage Image() const { return buffer->ConvertToImage(); }
};

class ProbeSeparator : public wxMTBSeparator {
  public:
    using wxMTBSeparator::wxMTBSeparator;
    wxImage Image() const { return buffer->ConvertToImage(); }
};

// One wxEVT_MENU as received. `value` is the event's int, which a toggle sets to its new state,
// and `source` is the event object.
struct Command {
    int id;
    int value;
    wxObject* source;
};

// Stands in for the main window: the commands of the tools arrive here.
class CommandFrame : public wxFrame {
  public:
    // The frame is wide enough for the 640-wide bar. The handler does not call Skip, so every
    // command stops at this frame once it is recorded.
    CommandFrame() : wxFrame(nullptr, wxID_ANY, "tool bar", wxDefaultPosition, wxSize(700, 160)) {
        Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
            commands.push_back({event.GetId(), event.GetInt(), event.GetEventObject()});
        });
    }
    std::vector<Command> commands;
};

// The default position (5, 5) lies inside any 36 × 32 tool and to the left of its icon.
struct Mouse {
    wxEventType type;
    int x = 5;
    int y = 5;
};

// Dispatches the event synchronously through the window's own handler, with no native input or
// event loop. Any state change is therefore visible as soon as this returns.
void Send(wxWindow* window, const Mouse& mouse) {
    wxMouseEvent event(mouse.type);
    event.SetPosition(wxPoint(mouse.x, mouse.y));
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->GetEventHandler()->ProcessEvent(event);
}

// The events are delivered in vector order. The state machines depend on that order, for example
// enter before down.
void SendAll(wxWindow* window, const std::vector<Mouse>& events) {
    for (const Mouse& mouse : events)
        Send(window, mouse);
}

// Each of these four constants sits at the default (5, 5).
const Mouse kEnter{wxEVT_ENTER_WINDOW};
const Mouse kLeave{wxEVT_LEAVE_WINDOW};
const Mouse kDown{wxEVT_LEFT_DOWN};
const Mouse kUp{wxEVT_LEFT_UP};

// Each test gets a fresh frame with a 640 × 36 bar at its origin. Destroying the frame in TearDown
// takes the bar and all tools with it, as their parent.
class ToolBarTest : public testing::Test {
  protected:
    void SetUp() override {
        frame = new CommandFrame;
        bar = new ProbeBar(frame, wxID_ANY, wxPoint(0, 0), wxSize(640, 36));
    }
    void TearDown() override { frame->Destroy(); }

    // The normal picture is always red. Transparency is copied from the bar's gradient at
    // creation, so a test that wants a transparent tool sets the gradient first. Passing false to
    // AddTool places the tool right after the previous one instead of setting it apart.
    ProbeButton* AddButton(int id, const char* const* hover = nullptr,
                           const char* const* pressed = nullptr,
                           const char* const* disabled = nullptr) {
        auto* button = new ProbeButton(bar, id, wxDefaultPosition, wxSize(36, 32), red_xpm, hover,
                                       pressed, disabled);
        button->transparent = bar->gradient > 0;
        bar->AddTool(button, false);
        return button;
    }

    CommandFrame* frame = nullptr;
    ProbeBar* bar = nullptr;
};

// --- behaviour ------------------------------------------------------------------

struct PushCase {
    const char* name;
    std::vector<Mouse> events;
    int state;
    int commands;
};

// Each row gives the events, the state they must leave and how many commands they send. The tool
// is 36 × 32, so x = 36 or y = 32 is the first pixel outside it and (35, 31) is the last pixel
// inside. Any button counts as a click, and a release outside sends nothing and drops the tool to
// normal.
TEST_F(ToolBarTest, PushButtonFollowsTheMouse) {
    const PushCase cases[] = {
        {"enter", {kEnter}, wxMTBButton::kHover, 0},
        {"press", {kEnter, kDown}, wxMTBButton::kPressed, 0},
        {"left click", {kEnter, kDown, kUp}, wxMTBButton::kHover, 1},
        {"middle click", {kEnter, {wxEVT_MIDDLE_DOWN}, {wxEVT_MIDDLE_UP}}, wxMTBButton::kHover, 1},
        {"right click", {kEnter, {wxEVT_RIGHT_DOWN}, {wxEVT_RIGHT_UP}}, wxMTBButton::kHover, 1},
        {"two clicks", {kEnter, kDown, kUp, kDown, kUp}, wxMTBButton::kHover, 2},
        {"release right of it", {kEnter, kDown, {wxEVT_LEFT_UP, 36, 5}}, wxMTBButton::kNormal, 0},
        {"release below it", {kEnter, kDown, {wxEVT_LEFT_UP, 5, 32}}, wxMTBButton::kNormal, 0},
        {"release left of it", {kEnter, kDown, {wxEVT_LEFT_UP, -1, 5}}, wxMTBButton::kNormal, 0},
        {"release above it", {kEnter, kDown, {wxEVT_LEFT_UP, 5, -1}}, wxMTBButton::kNormal, 0},
        {"release on the last pixel",
         {kEnter, kDown, {wxEVT_LEFT_UP, 35, 31}},
         wxMTBButton::kHover,
         1},
        {"leave while hovered", {kEnter, kLeave}, wxMTBButton::kNormal, 0},
        {"leave while pressed", {kEnter, kDown, kLeave}, wxMTBButton::kNormal, 0},
        {"other mouse events",
         {kEnter, {wxEVT_MOTION}, {wxEVT_MOUSEWHEEL}, {wxEVT_LEFT_DCLICK}},
         wxMTBButton::kHover,
         0},
    };
    // Each case gets a fresh button with the same id, and that button is destroyed at the end of
    // the case, so no state carries over between cases.
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame->commands.clear();
        ProbeButton* button = AddButton(6005);
        SendAll(button, c.events);
        EXPECT_EQ(button->GetState(), c.state);
        ASSERT_EQ(static_cast<int>(frame->commands.size()), c.commands);
        for (const Command& command : frame->commands) {
            EXPECT_EQ(command.id, 6005);
            // The command carries the bar as its event object, not the button that was clicked.
            EXPECT_EQ(command.source, bar);
        }
        button->Destroy();
    }
}

// Enter first, so the test can check that the hover state comes back after the tool is disabled
// and enabled again.
TEST_F(ToolBarTest, DisabledButtonIgnoresTheMouseAndReturnsToItsStateWhenEnabled) {
    ProbeButton* button = AddButton(6013);
    Send(button, kEnter);
    // Enable returns true here because the tool really changes from hovered to disabled.
    EXPECT_TRUE(button->Enable(false));
    EXPECT_EQ(button->GetState(), wxMTBButton::kDisabled);
    EXPECT_FALSE(button->IsToolEnabled());
    // The native window stays enabled, so that it keeps its tool tip.
    EXPECT_TRUE(button->IsThisEnabled());

    // None of these events changes the state or sends anything while the tool is disabled,
    // including a full left click and a full right click.
    SendAll(button, {kLeave, kEnter, kDown, kUp, {wxEVT_RIGHT_DOWN}, {wxEVT_RIGHT_UP}});
    EXPECT_EQ(button->GetState(), wxMTBButton::kDisabled);
    EXPECT_TRUE(frame->commands.empty());

    // Disabling twice must not lose the state saved the first time.
    button->Disable();
    // The tool returns to hover, the state from before the first disable, not to normal.
    EXPECT_TRUE(button->Enable(true));
    EXPECT_EQ(button->GetState(), wxMTBButton::kHover);
    EXPECT_TRUE(button->IsToolEnabled());
    // A second enable on an enabled tool changes nothing.
    button->Enable(true);
    EXPECT_EQ(button->GetState(), wxMTBButton::kHover);

    // No enter event is needed: the re-enabled tool is already hovered, so down and up make a
    // click.
    SendAll(button, {kDown, kUp});
    EXPECT_EQ(frame->commands.size(), 1u);
}

// Press and Release return true only when the state actually changes, and a programmatic press
// sends no command.
TEST_F(ToolBarTest, PressAndReleaseReportWhetherTheyChangedAnything) {
    ProbeButton* button = AddButton(6014);
    EXPECT_FALSE(button->Release());
    EXPECT_EQ(button->GetState(), wxMTBButton::kNormal);
    EXPECT_TRUE(button->Press());
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FALSE(button->Press());
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(button->Release());
    EXPECT_EQ(button->GetState(), wxMTBButton::kNormal);
    EXPECT_FALSE(button->Release());

    // From hover as well: Press sinks it, Release raises it to normal.
    Send(button, kEnter);
    // Press from hover sinks the tool. Release then goes to normal rather than back to hover.
    EXPECT_TRUE(button->Press());
    EXPECT_TRUE(button->Release());
    EXPECT_EQ(button->GetState(), wxMTBButton::kNormal);
    EXPECT_TRUE(frame->commands.empty());
}

// `values` lists the ints of the commands in the order they were sent: 1 for on and 0 for off.
struct ToggleCase {
    const char* name;
    std::vector<Mouse> events;
    int state;
    bool toggled;
    std::vector<int> values;
};

// A toggle that is on shows pressed whatever the mouse does, and one that is off behaves like a
// push button. A release outside the 36 × 32 area leaves the pressed look until the mouse leaves,
// but does not toggle and sends nothing.
TEST_F(ToolBarTest, ToggleStaysSunkWhileOnAndSendsItsNewState) {
    const ToggleCase cases[] = {
        {"click turns it on", {kEnter, kDown, kUp}, wxMTBButton::kPressed, true, {1}},
        {"on stays sunk when the mouse leaves",
         {kEnter, kDown, kUp, kLeave, kEnter, kLeave},
         wxMTBButton::kPressed,
         true,
         {1}},
        {"second click turns it off",
         {kEnter, kDown, kUp, kDown, kUp},
         wxMTBButton::kHover,
         false,
         {1, 0}},
        {"off and left",
         {kEnter, kDown, kUp, kDown, kUp, kLeave},
         wxMTBButton::kNormal,
         false,
         {1, 0}},
        {"right button",
         {kEnter, {wxEVT_RIGHT_DOWN}, {wxEVT_RIGHT_UP}},
         wxMTBButton::kPressed,
         true,
         {1}},
        {"middle button",
         {kEnter, {wxEVT_MIDDLE_DOWN}, {wxEVT_MIDDLE_UP}},
         wxMTBButton::kPressed,
         true,
         {1}},
        {"release outside changes nothing",
         {kEnter, kDown, {wxEVT_LEFT_UP, 40, 5}},
         wxMTBButton::kPressed,
         false,
         {}},
        {"release left of it changes nothing",
         {kEnter, kDown, {wxEVT_LEFT_UP, -3, 5}},
         wxMTBButton::kPressed,
         false,
         {}},
        {"dragged off and left",
         {kEnter, kDown, {wxEVT_LEFT_UP, 40, 5}, kLeave},
         wxMTBButton::kNormal,
         false,
         {}},
    };
    // The toggle is a child of the bar but is never passed to AddTool. Its commands still reach
    // the frame with the bar as their source.
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.name);
        frame->commands.clear();
        auto* toggle = new ProbeToggle(bar, 6003, wxDefaultPosition, wxSize(36, 32), red_xpm,
                                       nullptr, green_xpm, blue_xpm);
        SendAll(toggle, c.events);
        EXPECT_EQ(toggle->GetState(), c.state);
        EXPECT_EQ(toggle->IsToggled(), c.toggled);
        std::vector<int> values;
        for (const Command& command : frame->commands) {
            EXPECT_EQ(command.id, 6003);
            EXPECT_EQ(command.source, bar);
            values.push_back(command.value);
        }
        EXPECT_EQ(values, c.values);
        toggle->Destroy();
    }
}

// Press on a toggle turns it on, and pressing again when it is already on returns false.
TEST_F(ToolBarTest, ToggleFollowsPressAndRelease) {
    auto* toggle = new ProbeToggle(bar, 6003, wxDefaultPosition, wxSize(36, 32), red_xpm, nullptr,
                                   green_xpm, blue_xpm);
    EXPECT_TRUE(toggle->Press());
    EXPECT_TRUE(toggle->IsToggled());
    EXPECT_FALSE(toggle->Press());
    // On: the mouse passing by leaves it sunk, a click turns it off.
    SendAll(toggle, {kEnter, kLeave});
    EXPECT_TRUE(toggle->IsPressed());
    // Release turns the toggle off. Releasing again is a no-op that returns false.
    EXPECT_TRUE(toggle->Release());
    EXPECT_FALSE(toggle->IsToggled());
    EXPECT_FALSE(toggle->Release());
    EXPECT_FALSE(toggle->IsToggled());

    // Disabled while on, it keeps its state and is on again when enabled.
    toggle->Press();
    // This disables the tool while it is on. The clicks that follow are ignored and send nothing.
    toggle->Enable(false);
    SendAll(toggle, {kEnter, kDown, kUp});
    EXPECT_TRUE(frame->commands.empty());
    // Enabling brings back both the pressed look and the on state.
    toggle->Enable(true);
    EXPECT_TRUE(toggle->IsPressed());
    EXPECT_TRUE(toggle->IsToggled());
}

// --- looks ----------------------------------------------------------------------

struct GradientRow {
    // The height of the test bar, the row to probe, and the index to pass to wxMTB::GradientColour
    // for that row.
    int height;
    int row;
    int shade;
};

// At height 36 the shade equals the row near the top, 35 − row near the bottom and 13 in between.
// The height 20 rows probe a bar where the two bands meet.
TEST_F(ToolBarTest, GradientShadesFromTheEdgesInwards) {
    // A row that both bands reach keeps the shade drawn later, the higher index.
    const GradientRow rows[] = {
        {36, 0, 0},   {36, 1, 1},   {36, 2, 2},  {36, 7, 7},   {36, 13, 13}, {36, 14, 13},
        {36, 21, 13}, {36, 22, 13}, {36, 28, 7}, {36, 34, 1},  {36, 35, 0},  {20, 0, 0},
        {20, 5, 5},   {20, 6, 13},  {20, 9, 10}, {20, 10, 10}, {20, 13, 13}, {20, 19, 0},
    };
    for (const GradientRow& r : rows) {
        SCOPED_TRACE("height " + std::to_string(r.height) + " row " + std::to_string(r.row));
        // Each case has its own 300-wide strip below the fixture's bar. Column 150 is probed.
        auto* strip = new ProbeBar(frame, wxID_ANY, wxPoint(0, 40), wxSize(300, r.height));
        // The gradient must be set before Render, since Render paints according to it.
        strip->gradient = 1;
        strip->Render();
        const wxImage image = strip->Image();
        ASSERT_EQ(image.GetHeight(), r.height);
        EXPECT_PIXEL(image, 150, r.row, wxMTB::GradientColour(r.shade));
        strip->Destroy();
    }
}

// With gradient 0, every row from the top (0) to the bottom (35) is the system face colour.
TEST_F(ToolBarTest, ClassicBarIsFlatButtonFace) {
    bar->gradient = 0;
    bar->Render();
    const wxImage image = bar->Image();
    for (int row : {0, 10, 18, 35})
        EXPECT_PIXEL(image, 320, row, ButtonFace());
}

// The size event is dispatched by hand so the bar rebuilds its buffer synchronously. Its bottom
// row, 39, takes shade 0 like the bottom row of a 36-high bar.
TEST_F(ToolBarTest, BarBufferFollowsItsSize) {
    bar->gradient = 1;
    bar->SetSize(800, 40);
    wxSizeEvent size(wxSize(800, 40));
    bar->GetEventHandler()->ProcessEvent(size);
    const wxImage image = bar->Image();
    EXPECT_EQ(image.GetWidth(), 800);
    EXPECT_EQ(image.GetHeight(), 40);
    EXPECT_PIXEL(image, 700, 39, wxMTB::GradientColour(0));
}

// One edge pixel of a 36 × 32 tool, where 35 is the last column and 31 the last row, with its
// colour in each edge style.
struct EdgeCase {
    const char* name;
    int x;
    int y;
    wxColour raised;  // the colour of this pixel with the raised edge
    wxColour sunken;
};

// Top and left are light when raised and dark when sunken. Bottom and right are the reverse.
const EdgeCase kEdges[] = {
    {"top", 28, 0, kWhite, kEdgeGrey},
    {"left", 0, 16, kWhite, kEdgeGrey},
    {"bottom", 28, 31, kEdgeGrey, kWhite},
    {"right", 35, 16, kEdgeGrey, kWhite},
};

// A classic tool starts flat in the face colour. Under the mouse it takes the hover fill with a
// raised edge, and pressed it keeps that fill but with a sunken edge.
TEST_F(ToolBarTest, ClassicToolLightsUpGreyWithRaisedAndSunkenEdges) {
    bar->gradient = 0;
    ProbeButton* button = AddButton(6005);
    bar->Render();
    button->Render();
    EXPECT_PIXEL(button->Image(), 5, 10, ButtonFace());

    Send(button, kEnter);
    wxImage image = button->Image();
    EXPECT_PIXEL(image, 5, 10, kHoverFace);
    for (const EdgeCase& e : kEdges) {
        SCOPED_TRACE(e.name);
        EXPECT_PIXEL(image, e.x, e.y, e.raised);
    }

    Send(button, kDown);
    image = button->Image();
    EXPECT_PIXEL(image, 5, 10, kHoverFace);
    for (const EdgeCase& e : kEdges) {
        SCOPED_TRACE(e.name);
        EXPECT_PIXEL(image, e.x, e.y, e.sunken);
    }
}

// The event lists run one after another on the same tool, so it goes from normal to hovered to
// pressed. Column 5 lies left of the icon, which starts at 14.
TEST_F(ToolBarTest, GradientToolShowsTheBarBehindItsEdges) {
    bar->gradient = 1;
    ProbeButton* button = AddButton(6005);
    bar->Render();
    const wxImage under = bar->Image();
    const wxPoint at = button->GetPosition();
    for (const auto& events : std::vector<std::vector<Mouse>>{{}, {kEnter}, {kEnter, kDown}}) {
        SendAll(button, events);
        button->Render();
        const wxImage image = button->Image();
        // Left of the icon, on rows of different shades: the bar, never a grey face.
        for (int row : {3, 10, 20, 28}) {
            SCOPED_TRACE("row " + std::to_string(row));
            EXPECT_PIXEL(image, 5, row, At(under, at.x + 5, at.y + row));
        }
    }
    // After the last round the tool is pressed, so its edge must be sunken even over the gradient.
    const wxImage pressed = button->Image();
    for (const EdgeCase& e : kEdges) {
        SCOPED_TRACE(e.name);
        EXPECT_PIXEL(pressed, e.x, e.y, e.sunken);
    }
}

// The parent is a plain panel, not a tool bar, so a transparent tool fills with the panel's
// background colour instead of a bar cut-out.
TEST_F(ToolBarTest, TransparentToolWithoutABarShowsItsParentsColour) {
    auto* panel = new wxPanel(frame, wxID_ANY, wxPoint(0, 50), wxSize(100, 40));
    panel->SetBackgroundColour(wxColour(10, 200, 30));
    auto* button = new ProbeButton(panel, 6005, wxPoint(0, 0), wxSize(36, 32), red_xpm, nullptr,
                                   nullptr, nullptr);
    button->transparent = true;
    Send(button, kEnter);
    const wxImage image = button->Image();
    EXPECT_PIXEL(image, 5, 10, wxColour(10, 200, 30));
    // The top edge is white because the tool is hovered and so drawn with a raised edge.
    EXPECT_PIXEL(image, 28, 0, kWhite);
}

// Runs once more with two pixels per point: the tools then draw into buffers of the
// screen's scale, and show the picture with twice the pixels, pixel for pixel, instead
// of the usual one enlarged.
TEST_F(ToolBarTest, ToolsDrawAtTheScreensScale) {
    // 16 x 16, blue and green alternating: no enlarged 8 x 8 picture looks like it.
    static const char* const checker_xpm[] = {
        "16 16 2 1",        "b c #0000FF",      "g c #00FF00",      "bgbgbgbgbgbgbgbg",
        "gbgbgbgbgbgbgbgb", "bgbgbgbgbgbgbgbg", "gbgbgbgbgbgbgbgb", "bgbgbgbgbgbgbgbg",
        "gbgbgbgbgbgbgbgb", "bgbgbgbgbgbgbgbg", "gbgbgbgbgbgbgbgb", "bgbgbgbgbgbgbgbg",
        "gbgbgbgbgbgbgbgb", "bgbgbgbgbgbgbgbg", "gbgbgbgbgbgbgbgb", "bgbgbgbgbgbgbgbg",
        "gbgbgbgbgbgbgbgb", "bgbgbgbgbgbgbgbg", "gbgbgbgbgbgbgbgb"};
    // The sharp 16 × 16 picture is added alongside the red 8 × 8 normal one. The branch below
    // shows the red picture is still the one drawn below two pixels per point.
    ProbeButton* button = AddButton(6005);
    button->SetSharpPictures(checker_xpm, nullptr, nullptr, nullptr);
    // Shown and pumped so that the window has its real content scale factor before rendering.
    frame->Show();
    PumpEvents();
    button->Render();
    const double scale = button->GetContentScaleFactor();
    const wxImage image = button->Image();
    // The buffer is in device pixels. At scale 2 a 36-wide tool has a 72-wide buffer.
    ASSERT_EQ(image.GetWidth(), static_cast<int>(36 * scale));
    ASSERT_EQ(bar->Image().GetHeight(), static_cast<int>(bar->GetClientSize().y * scale));
    // The icon's left column in device pixels: at scale 2, ImageX 14 becomes column 28.
    const int left = static_cast<int>(button->ImageX() * scale);
    if (scale < 2.0) {
        EXPECT_PIXEL(image, left + 1, 1, kRed);
        EXPECT_PIXEL(image, left + 2, 1, kRed);
        return;
    }
    // Pixel for pixel: (x + y) odd is green and even is blue, as in the checker picture.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_PIXEL(image, left + x, y, (x + y) % 2 ? kGreen : kBlue) << x << "," << y;
}

// `plain` has only the red picture. `dressed` has green for hover, blue for pressed and yellow for
// disabled.
TEST_F(ToolBarTest, IconFollowsTheState) {
    ProbeButton* plain = AddButton(6005);
    ProbeButton* dressed = AddButton(6006, green_xpm, blue_xpm, yellow_xpm);
    // The 8 × 8 icon of a 36-wide tool covers columns 14–21 and rows 0–7.
    ASSERT_EQ(plain->ImageX(), (36 - 8) / 2);
    struct Case {
        const char* name;
        ProbeButton* button;
        std::vector<Mouse> events;
        bool disable;
        int x;
        int y;
        wxColour colour;
    };
    // The cases run in order on the two shared tools. "Pressed without own picture moves" expects
    // red at (22, 8), one pixel right and one down from the icon's last pixel (21, 7).
    const Case cases[] = {
        {"normal", plain, {}, false, 14, 0, kRed},
        {"normal, last pixel", plain, {}, false, 21, 7, kRed},
        {"hover without own picture", plain, {kEnter}, false, 14, 0, kRed},
        {"pressed without own picture moves", plain, {kDown}, false, 22, 8, kRed},
        {"disabled without own picture", plain, {}, true, 14, 0, kRed},
        {"own hover picture", dressed, {kEnter}, false, 14, 0, kGreen},
        {"own pressed picture", dressed, {kDown}, false, 14, 0, kBlue},
        {"own disabled picture", dressed, {}, true, 14, 0, kYellow},
    };
    // Enable(true) first undoes the previous case's disable. Events still accumulate from earlier
    // cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.button->Enable(true);
        SendAll(c.button, c.events);
        if (c.disable)
            c.button->Enable(false);
        EXPECT_PIXEL(c.button->Image(), c.x, c.y, c.colour);
    }
    // The pressed picture is not moved; without one the normal picture is.
    plain->Enable(true);
    Send(plain, kDown);
    EXPECT_NE(Rgb(At(plain->Image(), 14, 0)), Rgb(kRed));
    // An own hover picture replaces the edge as well.
    dressed->Enable(true);
    Send(dressed, kEnter);
    EXPECT_PIXEL(dressed->Image(), 30, 0, ButtonFace());
}

// The width expectations below hold only if this 8-point bold font is the one the tool draws its
// captions in.
int TextWidth(const wxString& text) {
    wxBitmap scratch(10, 10);
    wxMemoryDC dc(scratch);
    dc.SetFont(wxFont(8, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    return dc.GetTextExtent(text).GetWidth();
}

// A caption narrower than the tool changes neither its size nor its icon position. A wider one
// sets the width to text width + 8 and centres the 8-wide icon. For example, text 100 wide gives
// width 108 and ImageX 50.
TEST_F(ToolBarTest, WideCaptionWidensTheToolAndCentresItsIcon) {
    ProbeButton* button = AddButton(6005);
    button->SetCaption("a");
    EXPECT_EQ(button->GetSize(), wxSize(36, 32));
    EXPECT_EQ(button->ImageX(), 14);

    const wxString wide = "Serial connection";
    // Guards the premise: if the wide caption fit into 36 pixels, the tool would not widen.
    ASSERT_GT(TextWidth(wide), 36);
    button->SetCaption(wide);
    const int width = TextWidth(wide) + 8;
    EXPECT_EQ(button->GetSize(), wxSize(width, 32));
    EXPECT_EQ(button->ImageX(), (width - 8) / 2);
    const wxImage image = button->Image();
    EXPECT_EQ(image.GetWidth(), width);
    // The icon is drawn at its new, centred column.
    EXPECT_PIXEL(image, (width - 8) / 2, 0, kRed);
}

// Counts the pixels of the caption strip that satisfy `test`.
template <typename Test>
int CountPixels(const wxImage& image, int top, Test test) {
    int n = 0;
    for (int y = top; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += test(At(image, x, y)) ? 1 : 0;
    return n;
}

// This tool has no pictures. Its caption fills the bottom 16 of its 32 rows.
TEST_F(ToolBarTest, DisabledCaptionLooksEngraved) {
    auto* button = new ProbeButton(bar, 6012, wxDefaultPosition, wxSize(60, 32), nullptr, nullptr,
                                   nullptr, nullptr);
    button->SetCaption("Set up");
    auto dark = [](const wxColour& c) { return c.Red() < 60 && c.Green() < 60 && c.Blue() < 60; };
    auto engraved = [](const wxColour& c) { return c == wxColour(128, 128, 128); };
    auto white = [](const wxColour& c) { return c == wxColour(255, 255, 255); };
    const int top = 32 - 16;
    // Enabled, the caption is drawn in dark pixels.
    EXPECT_GT(CountPixels(button->Image(), top, dark), 5);

    button->Enable(false);
    const wxImage image = button->Image();
    // Disabled, the caption has no dark pixels, mid grey for the letters and some white for the
    // highlight.
    EXPECT_EQ(CountPixels(image, top, dark), 0);
    EXPECT_GT(CountPixels(image, top, engraved), 5);
    // This makes sure white pixels cannot come from the face colour itself.
    ASSERT_NE(ButtonFace(), kWhite);
    EXPECT_GT(CountPixels(image, top, white), 0);
}

// The separator is 4 × 32. Column 0 shows the bar behind it, column 2 the light line and column 3
// the darker one.
TEST_F(ToolBarTest, SeparatorIsAnEtchedLineOverTheBar) {
    bar->gradient = 1;
    auto* separator = new ProbeSeparator(bar);
    separator->transparent = true;
    bar->AddTool(separator, false);
    bar->Render();
    separator->Render();
    EXPECT_EQ(separator->GetSize(), wxSize(4, 32));
    const wxImage image = separator->Image();
    const wxImage under = bar->Image();
    const wxPoint at = separator->GetPosition();
    for (int row : {4, 16, 26}) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_PIXEL(image, 2, row, wxLIGHT_GREY_PEN->GetColour());
        EXPECT_PIXEL(image, 3, row, wxMEDIUM_GREY_PEN->GetColour());
        EXPECT_PIXEL(image, 0, row, At(under, at.x, at.y + row));
    }
    // Its look does not depend on the mouse.
    SendAll(separator, {kEnter, kDown});
    separator->Render();
    EXPECT_PIXEL(separator->Image(), 0, 16, At(under, at.x, at.y + 16));
}

// GetBackgroundUnder gives an invalid bitmap before the bar has rendered and for an id that no
// tool has. Otherwise it gives the bar's pixels under the tool, at the tool's size.
TEST_F(ToolBarTest, BackgroundUnderATool) {
    ProbeButton* button = AddButton(6005);
    // Nothing rendered yet.
    EXPECT_FALSE(bar->GetBackgroundUnder(6005).IsOk());
    bar->gradient = 1;
    bar->Render();
    EXPECT_FALSE(bar->GetBackgroundUnder(6999).IsOk());
    const wxBitmap part = bar->GetBackgroundUnder(6005);
    ASSERT_TRUE(part.IsOk());
    EXPECT_EQ(part.GetSize(), button->GetSize());
    const wxImage image = part.ConvertToImage(), whole = bar->Image();
    const wxPoint at = button->GetPosition();
    for (int row : {0, 9, 31})
        EXPECT_PIXEL(image, 3, row, At(whole, at.x + 3, at.y + row));
}

// The bar is only 20 high, so a 32-high tool placed on it starts above the bar's top, at a
// negative y.
TEST_F(ToolBarTest, ToolTallerThanTheBarStillGetsItsBackground) {
    auto* low = new ProbeBar(frame, wxID_ANY, wxPoint(0, 40), wxSize(300, 20));
    low->gradient = 1;
    auto* button = new ProbeButton(low, 6005, wxDefaultPosition, wxSize(36, 32), red_xpm, nullptr,
                                   nullptr, nullptr);
    button->transparent = true;
    low->AddTool(button, false);
    low->Render();
    const wxPoint at = button->GetPosition();
    ASSERT_LT(at.y, 0);
    const wxBitmap part = low->GetBackgroundUnder(6005);
    ASSERT_TRUE(part.IsOk());
    // The cut-out keeps the tool's full size even where it reaches past the bar.
    EXPECT_EQ(part.GetSize(), wxSize(36, 32));
    // Bar row 10 is part row 10 − at.y. With at.y = −4 it would be row 14.
    const int row = 10 - at.y;  // bar row 10
    EXPECT_PIXEL(part.ConvertToImage(), 3, row, At(low->Image(), at.x + 3, 10));
}

// Tools placed with false follow on at the bar's left margin, 2, at y 4. A tool set apart with
// true starts 30 pixels after the previous tool's right edge, at x 2 + 36 + 30 = 68, and at y 5.
TEST_F(ToolBarTest, ToolsFollowEachOtherAndAToolSetApartKeepsItsGap) {
    ProbeButton* first = AddButton(6005);
    auto* apart = new ProbeButton(bar, 6006, wxDefaultPosition, wxSize(36, 32), red_xpm, nullptr,
                                  nullptr, nullptr);
    bar->AddTool(apart, true);
    EXPECT_EQ(first->GetRect(), wxRect(2, 4, 36, 32));
    EXPECT_EQ(apart->GetRect(), wxRect(2 + 36 + 30, 5, 36, 32));
    // A later change of the bar's size does not move them.
    bar->SetSize(900, 36);
    wxSizeEvent size(wxSize(900, 36));
    bar->GetEventHandler()->ProcessEvent(size);
    EXPECT_EQ(apart->GetRect(), wxRect(68, 5, 36, 32));
}

// --- the main window's tools ------------------------------------------------------

struct ExpectedTool {
    // A zero id marks a separator. Separators have no tip and are never toggles.
    int id;  // 0: a separator
    const char* tip;
    bool toggle;
};

// The expected left-to-right order of the main window's tools. Each tip is compared verbatim.
const ExpectedTool kMainTools[] = {
    {6000, "Quit", false},
    {0, nullptr, false},
    {6004, "New", false},
    {6005, "Open file", false},
    {6006, "Save file", false},
    {6007, "Save file as...", false},
    {0, nullptr, false},
    {6003, "Switch on/off serial connection", true},
    {6013, "Download script from VARO", false},
    {6014, "Send script to VARO", false},
    {0, nullptr, false},
    {6012, "Progam and serial connection parameters", false},
};

// Every look is tried, including 0 and −1. The bar's gradient must equal the look, and only looks
// above 0 make transparent tools.
TEST_F(ToolBarTest, MainToolsInOrderWithTheirTipsAndLook) {
    for (int look : {0, 1, 2, -1}) {
        SCOPED_TRACE("look " + std::to_string(look));
        auto* main = new wxMTB(frame, wxID_ANY, wxPoint(0, 0), wxSize(640, 36));
        FillMainToolBar(main, look);
        EXPECT_EQ(main->gradient, look);
        const wxWindowList& tools = main->GetChildren();
        ASSERT_EQ(tools.size(), std::size(kMainTools));
        // `nextX` below 0 means no tool has been placed yet. `i` is incremented before the trace,
        // so tools are numbered from 1.
        int i = 0, nextX = -1;
        for (wxWindow* window : tools) {
            const ExpectedTool& want = kMainTools[i++];
            SCOPED_TRACE("tool " + std::to_string(i));
            auto* tool = dynamic_cast<wxMTBButton*>(window);
            ASSERT_NE(tool, nullptr);
            EXPECT_EQ(tool->transparent, look > 0);
            EXPECT_EQ(tool->GetState(), wxMTBButton::kNormal);
            EXPECT_TRUE(tool->IsToolEnabled());
            if (want.id == 0) {
                EXPECT_NE(dynamic_cast<wxMTBSeparator*>(tool), nullptr);
                EXPECT_EQ(tool->GetSize(), wxSize(4, 32));
                EXPECT_EQ(tool->GetToolTip(), nullptr);
            } else {
                EXPECT_EQ(tool->GetId(), want.id);
                EXPECT_EQ(tool->GetSize(), wxSize(36, 32));
                ASSERT_NE(tool->GetToolTip(), nullptr);
                EXPECT_EQ(tool->GetToolTip()->GetTip(), want.tip);
                auto* toggle = dynamic_cast<wxMTBToggle*>(tool);
                EXPECT_EQ(toggle != nullptr, want.toggle);
                if (toggle != nullptr) {
                    EXPECT_FALSE(toggle->IsToggled());
                }
            }
            // Left to right, one after the other, from the bar's left margin; whole
            // and centred on the bar's tool area.
            EXPECT_EQ(tool->GetPosition().x, nextX < 0 ? 2 : nextX);
            // 5 + (30 − 32) / 2 = 4: a 32-high tool centred on a 30-high area starting at 5.
            EXPECT_EQ(tool->GetPosition().y, 5 + (30 - 32) / 2);
            nextX = tool->GetPosition().x + tool->GetSize().GetWidth();
        }
        main->Destroy();
    }
}

// Lets the toolkit map and paint what was shown: the native events need an event loop,
// which wxYield runs where none is running.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

// What `window` shows on screen now. Read through the window itself: a fresh window
// holds no copy of earlier screen contents.
wxImage OnScreen(wxWindow* window) {
    // A 24-bit copy of the client area, without alpha.
    const wxSize size = window->GetClientSize();
    wxBitmap copy(size.GetWidth(), size.GetHeight(), 24);
    {
        // The block ends both device contexts so the bitmap is released from the memory DC before
        // it is converted.
        wxMemoryDC memory(copy);
        wxClientDC screen(window);
        memory.Blit(0, 0, size.GetWidth(), size.GetHeight(), &screen, 0, 0);
    }
    return copy.ConvertToImage();
}

// Both looks on screen, with one tool under the mouse, the switch on and the two
// transfer tools disabled, as they are while no instrument is connected.
void ShowMainBar(int look, const std::string& shot) {
    // A real top-level window at the screen's origin. The sizer stretches the bar to the window's
    // width.
    auto* window = new wxFrame(nullptr, wxID_ANY, "tool bar", wxPoint(0, 0), wxSize(640, 80));
    auto* main = new wxMTB(window, wxID_ANY, wxDefaultPosition, wxSize(640, 36));
    FillMainToolBar(main, look);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(main, 0, wxEXPAND | wxALL, 0);
    window->SetSizer(sizer);
    window->Show();
    Settle();

    // The bar's look, also behind the tools from their first paint.
    const wxImage screen = OnScreen(main);
    const wxPoint tool = main->FindWindow(6000)->GetPosition();
    for (int row : {1, 8, 30}) {
        SCOPED_TRACE("row " + std::to_string(row));
        // The gradient expectation min(row, 35 − row) follows the 36-high bar: row 1 gives 1, 8
        // gives 8 and 30 gives 5.
        const wxColour expected =
            look > 0 ? wxMTB::GradientColour(std::min(row, 35 - row)) : ButtonFace();
        // Past the last tool, and left of the quit picture inside its tool.
        EXPECT_PIXEL(screen, 600, row, expected);
        // Only rows that the quit tool covers can be checked inside it, at its second column.
        if (row >= tool.y && row < tool.y + 32) {
            EXPECT_PIXEL(screen, tool.x + 1, row, expected);
        }
    }

    // Hover over open file, switch the connection toggle on and disable the two transfer tools, so
    // the screenshot shows every kind of look at once.
    Send(main->FindWindow(6005), kEnter);
    static_cast<wxMTBButton*>(main->FindWindow(6003))->Press();
    main->FindWindow(6013)->Disable();
    main->FindWindow(6014)->Disable();
    Settle();
    // An empty result from SaveScreenshot fails the test.
    EXPECT_FALSE(SaveScreenshot(window, shot).empty());
    window->Destroy();
    // Pumping lets the deferred destruction of the top-level window finish before the next test
    // starts.
    PumpEvents();
}

// The gradient look (1), also checked pixel by pixel in ShowMainBar.
TEST(ToolBarScreenshot, GradientLook) {
    ShowMainBar(1, "toolbar-gradient");
}

// The classic flat look (0), with the system face colour behind the tools.
TEST(ToolBarScreenshot, ClassicLook) {
    ShowMainBar(0, "toolbar-classic");
}

}  // namespace
