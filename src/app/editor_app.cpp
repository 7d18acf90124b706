#include "app/editor_app.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/splash.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/debug_print.h"
#include "app/main_frame.h"
#include "app/program_location.h"
#include "app/startup_values.h"

extern "C" {
extern const unsigned char about_jpg[];
extern const unsigned long about_jpg_size;
}

namespace {

const int kSplashMilliseconds = 6000;

void ShowSplash(wxFSFile* file) {
    if (!file)
        return;
    wxImage image(*file->GetStream(), wxBITMAP_TYPE_JPEG);
    if (!image.IsOk())
        return;
    // The splash screen deletes itself when its time is up.
    new wxSplashScreen(wxBitmap(image), wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT,
                       kSplashMilliseconds, nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxSIMPLE_BORDER | wxSTAY_ON_TOP);
}

}  // namespace

bool EditorApp::OnInit() {
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    wxInitAllImageHandlers();

    auto* files = new wxFileSystem;
    wxMemoryFSHandler::AddFile("about.jpg", about_jpg, about_jpg_size);
    wxFSFile* splashFile = files->OpenFile("memory:about.jpg");

    // The option scanner works on the bytes of the arguments, as the system gave them.
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i)
        words.emplace_back(argv[i].ToStdString());
    std::vector<char*> wordPointers;
    for (auto& word : words)
        wordPointers.push_back(word.data());
    wordPointers.push_back(nullptr);

    const CommandLineChoice choice = ScanCommandLine(argc, wordPointers.data());
    if (choice.showUsage) {
        std::fputs(UsageText().c_str(), stdout);
        std::fflush(stdout);
        std::exit(0);
    }
    if (choice.classicLook)
        gradientLook = 0;
    if (choice.debug)
        debugEnabled = true;

    {
        // A language the system cannot set only leaves the texts untranslated; the
        // toolkit's warning about it would be a dialog before the window is even up.
        wxLogNull quiet;
        locale.Init(LanguageForChoice(choice.language), wxLOCALE_LOAD_DEFAULT);
    }

    const wxString programDir = ExecutableDirectory(argc > 0 ? argv[0] : wxString());
    const wxString prefix = programDir + wxFILE_SEP_PATH;
    helpBookPath = prefix + HelpBookName(locale.GetCanonicalName());
    databasePath = prefix + "tvk.db";
    wxLocale::AddCatalogLookupPathPrefix(prefix);
    locale.AddCatalog("orvex");
    DebugPrint("catalog path: %s\n", static_cast<const char*>(prefix.utf8_str()));
    DebugPrint("help book: %s\n", static_cast<const char*>(helpBookPath.utf8_str()));
    DebugPrint("%s\n", static_cast<const char*>(
                           wxLocale::GetLanguageName(locale.GetLanguage()).utf8_str()));

    ShowSplash(splashFile);
    delete splashFile;
    wxYield();

    auto* frame = new MainFrame("Orvex", wxDefaultPosition, wxDefaultSize);
    frame->SetSizeHints(500, 600);
    frame->Show(true);
    SetTopWindow(frame);

    delete files;
    return true;
}
