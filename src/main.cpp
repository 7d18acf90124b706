#include <cstdio>

#include "platform/process_start.h"
#include "platform/program_arguments.h"
#include "startup/command_line.h"
#include "startup/editor_app.h"
#include "startup/toolkit_options.h"

wxIMPLEMENT_APP_NO_MAIN(EditorApp);

// The options are read before the toolkit starts: starting it needs a display, and
// "-h" or a wrong option must work over ssh, in a script or in a package build.
int main(int argc, char** argv) {
    UseStartingConsole();
    std::vector<std::string> arguments = ProgramArguments(argc, argv);
    std::vector<char*> given;
    for (std::string& word : arguments)
        given.push_back(word.data());
    std::vector<char*> words = WithoutToolkitOptions(static_cast<int>(given.size()), given.data());
    const int count = static_cast<int>(words.size());
    words.push_back(nullptr);
    const CommandLineChoice choice = ScanCommandLine(count, words.data());
    if (choice.showUsage) {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }
    // The toolkit takes this application object instead of making a default one.
    wxApp::SetInstance(new EditorApp(choice));
    return wxEntry(argc, argv);
}
