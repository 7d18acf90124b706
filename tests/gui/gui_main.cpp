// Starts the toolkit once for the whole GUI test program, then runs the tests on
// the GUI thread. Listing the tests needs no display.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include <string>

#include "support/window_manager.h"

namespace {
class GuiTestApp : public wxApp {
  public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        return true;
    }
};
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    TestWindowManager windowManager;
    std::string error;
    if (!windowManager.StartFromEnvironment(error)) {
        fprintf(stderr, "gui_tests: %s\n", error.c_str());
        return 1;
    }
    wxApp::SetInstance(new GuiTestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        fprintf(stderr, "gui_tests: cannot start the toolkit (is there a display?)\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
