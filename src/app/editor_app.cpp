/*
 * Starts the editor: it applies the command-line choices, sets up the locale and its catalog,
 * locates the data files, shows a splash screen from a JPEG held in memory, and then opens the
 * main window, plus a startup script if one was asked for. OnInit reads the choice stored by
 * UseCommandLine, so that call must come first. The splash image reaches the decoder through the
 * toolkit's memory file system, and the helpers that open it are deleted once the splash is built.
 */
#include "app/editor_app.h"

#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/splash.h>
#include <wx/utils.h>

#include "app/data_location.h"
#include "app/debug_print.h"
#include "app/language_choice.h"
#include "app/main_frame.h"
#include "app/program_location.h"
#include "app/show_main_window.h"
#include "app/splash_picture.h"
#include "app/splash_placement.h"
#include "app/startup_script.h"
#include "app/startup_values.h"

extern "C" {
extern const unsigned char about_jpg[];
extern const unsigned long about_jpg_size;
}

namespace {

const int kSplashMilliseconds = 6000;

// Written by UseCommandLine and read by OnInit; it stays default-constructed if UseCommandLine was
// never called.
CommandLineChoice commandLine;

// Returns null when the file could not be opened or did not decode as a JPEG; the null is then
// passed on to ShowMainWindow.
wxSplashScreen* ShowSplash(wxFSFile* file) {
    if (!file)
        return nullptr;
    wxImage image(*file->GetStream(), wxBITMAP_TYPE_JPEG);
    if (!image.IsOk())
        return nullptr;
    const SplashPlacement placement = SplashPlacementFor(wxGetDisplayInfo().type);
    // The splash screen deletes itself when its time is up.
    return new wxSplashScreen(SplashPicture(image, SplashSubtitle()), placement.splashStyle,
                              kSplashMilliseconds, nullptr, wxID_ANY, wxDefaultPosition,
                              wxDefaultSize, placement.windowStyle);
}

}  // namespace

void EditorApp::UseCommandLine(const CommandLineChoice& choice) {
    commandLine = choice;
}

bool EditorApp::OnInit() {
    const CommandLineChoice& choice = commandLine;
    // The memory handler has to be registered before "memory:about.jpg" is opened, and the image
    // handlers before ShowSplash decodes the JPEG.
    wxFileSystem::AddHandler(new wxMemoryFSHandler);
    wxInitAllImageHandlers();

    auto* files = new wxFileSystem;
    wxMemoryFSHandler::AddFile("about.jpg", about_jpg, about_jpg_size);
    wxFSFile* splashFile = files->OpenFile("memory:about.jpg");

    if (choice.classicLook)
        gradientLook = 0;
    // Set before any trace below, because DebugPrintDataFiles returns at once while debugEnabled
    // is false.
    if (choice.debug)
        debugEnabled = true;

    {
        // A language the system cannot set only leaves the texts untranslated; the
        // toolkit's warning about it would be a dialog before the window is even up.
        wxLogNull quiet;
        locale.Init(LanguageForChoice(choice.language), wxLOCALE_LOAD_DEFAULT);
    }

    // When argv has no entries, an empty string is passed to ExecutableDirectory.
    const DataLocation data = LocateData(ExecutableDirectory(argc > 0 ? argv[0] : wxString()));
    helpBookPath = data.dataDir + wxFILE_SEP_PATH + HelpBookName(locale.GetCanonicalName());
    databasePath = data.dataDir + wxFILE_SEP_PATH + "tvk.db";
    // The prefix must be registered before AddCatalog so that the catalog lookup searches it.
    const wxString prefix = data.catalogPrefix + wxFILE_SEP_PATH;
    wxLocale::AddCatalogLookupPathPrefix(prefix);
    locale.AddCatalog("orvex");
    DebugPrint("catalog path: %s\n", static_cast<const char*>(prefix.utf8_str()));
    DebugPrint("help book: %s\n", static_cast<const char*>(helpBookPath.utf8_str()));
    DebugPrint("%s\n", static_cast<const char*>(
                           wxLocale::GetLanguageName(locale.GetLanguage()).utf8_str()));
    DebugPrintDataFiles(data, locale);

    wxSplashScreen* splash = ShowSplash(splashFile);
    // The image was already decoded inside ShowSplash, so the file is not read again.
    delete splashFile;
    // Gives the splash screen a chance to paint before the main window is built.
    wxYield();

    MainFrame* frame = ShowMainWindow(splash);
    SetTopWindow(frame);
    if (choice.script)
        OpenStartupScript(frame, *choice.script);

    // Deleted only after splashFile, which was opened through it.
    delete files;
    return true;
}
