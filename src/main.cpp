#include <cstdio>

#include "app/command_line.h"
#include "app/editor_app.h"

wxIMPLEMENT_APP_NO_MAIN(EditorApp);

// The options are read before the toolkit starts: starting it needs a display, and
// "-h" or a wrong option must work over ssh, in a script or in a package build.
int main(int argc, char** argv) {
    const CommandLineChoice choice = ScanCommandLine(argc, argv);
    if (choice.showUsage) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    EditorApp::UseCommandLine(choice);
    return wxEntry(argc, argv);
}
