#include "startup/startup_script.h"

#include <wx/filename.h>

#include "platform/debug_print.h"
#include "window/main_frame.h"
#include "window/path_text.h"

void OpenStartupScript(MainFrame* frame, const std::string& word, bool debugEnabled) {
    // The title shows the full path, as after Open File, and a later change of the
    // working directory cannot make the name point elsewhere.
    wxFileName name(PathText(word));
    name.MakeAbsolute();
    frame->OpenScript(name.GetFullPath());
    DebugPrint(debugEnabled, "document: %s\n",
               static_cast<const char*>(frame->FileName().utf8_str()));
}
