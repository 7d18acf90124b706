#include "startup/editor_app.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/splash.h>
#include <wx/utils.h>

#include <memory>

#include "platform/debug_print.h"
#include "startup/data_location.h"
#include "startup/language_choice.h"
#include "startup/program_location.h"
#include "startup/show_main_window.h"
#include "startup/splash_picture.h"
#include "startup/startup_script.h"
#include "window/main_frame.h"
#include "window/startup_values.h"

extern "C" {
extern const unsigned char about_jpg[];
extern const unsigned long about_jpg_size;
}

namespace {

const int kSplashMilliseconds = 6000;

// A Wayland compositor places new windows where it likes and keeps none above the
// others on request: the picture would land in a corner or behind the main window, so
// the start goes without it there. Other window systems place it as asked.
bool SplashCanBePlaced() {
#ifdef __WXGTK__
    return wxGetDisplayInfo().type != wxDisplayWayland;
#else
    return true;
#endif
}

wxSplashScreen* ShowSplash(wxFSFile* file) {
    if (!file || !SplashCanBePlaced())
        return nullptr;
    wxImage image(*file->GetStream(), wxBITMAP_TYPE_JPEG);
    if (!image.IsOk())
        return nullptr;
    // The splash screen deletes itself when its time is up.
    return new wxSplashScreen(SplashPicture(image, SplashSubtitle()),
                              wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, kSplashMilliseconds,
                              nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxSIMPLE_BORDER | wxSTAY_ON_TOP);
}

}  // namespace

bool EditorApp::OnInit() {
    const CommandLineChoice& choice = commandLine;
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    wxInitAllImageHandlers();

    const auto files = std::make_unique<wxFileSystem>();
    wxMemoryFSHandler::AddFile("about.jpg", about_jpg, about_jpg_size);
    std::unique_ptr<wxFSFile> splashFile(files->OpenFile("memory:about.jpg"));

    StartupValues values;
    if (choice.classicLook)
        values.gradientLook = 0;
    if (choice.debug)
        values.debugEnabled = true;

    {
        // A language the system cannot set only leaves the texts untranslated; the
        // toolkit's warning about it would be a dialog before the window is even up.
        wxLogNull quiet;
        locale.Init(LanguageForChoice(choice.language), wxLOCALE_LOAD_DEFAULT);
    }

    const DataLocation data = LocateData(ExecutableDirectory(argc > 0 ? argv[0] : wxString()));
    values.helpBookPath = data.dataDir + wxFILE_SEP_PATH + HelpBookName(locale.GetCanonicalName());
    values.databasePath = data.dataDir + wxFILE_SEP_PATH + "tvk.db";
    const wxString prefix = data.catalogPrefix + wxFILE_SEP_PATH;
    wxLocale::AddCatalogLookupPathPrefix(prefix);
    locale.AddCatalog("orvex");
    const bool trace = values.debugEnabled;
    DebugPrint(trace, "catalog path: %s\n", static_cast<const char*>(prefix.utf8_str()));
    DebugPrint(trace, "help book: %s\n", static_cast<const char*>(values.helpBookPath.utf8_str()));
    DebugPrint(
        trace, "%s\n",
        static_cast<const char*>(wxLocale::GetLanguageName(locale.GetLanguage()).utf8_str()));
    DebugPrintDataFiles(values, data, locale);

    wxSplashScreen* splash = ShowSplash(splashFile.get());
    splashFile.reset();
    wxYield();

    MainFrame* frame = ShowMainWindow(values, splash);
    SetTopWindow(frame);
    if (choice.script)
        OpenStartupScript(frame, *choice.script, values.debugEnabled);

    return true;
}
