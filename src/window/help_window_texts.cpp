// The help window belongs to the toolkit, and its texts are the toolkit's own. Our
// catalog carries them as well, so that the help window speaks the program's language
// even where the toolkit's catalog is missing or older. The spelling must match the
// toolkit's letter for letter, or the translation is never looked up.
#include "window/help_window_texts.h"

#include <wx/intl.h>

const std::vector<const char*>& HelpWindowTexts() {
    static const std::vector<const char*> texts = {
        wxTRANSLATE("Show/hide navigation panel"),
        wxTRANSLATE("Go back"),
        wxTRANSLATE("Go forward"),
        wxTRANSLATE("Go one level up in document hierarchy"),
        wxTRANSLATE("Previous page"),
        wxTRANSLATE("Next page"),
        wxTRANSLATE("Print this page"),
        wxTRANSLATE("Display options dialog"),
        wxTRANSLATE("Contents"),
        wxTRANSLATE("Search"),
        wxTRANSLATE("Case sensitive"),
        wxTRANSLATE("Whole words only"),
        wxTRANSLATE(
            "Search contents of help book(s) for all occurrences of the text you typed above"),
        wxTRANSLATE("Find"),
        wxTRANSLATE("Show all"),
        wxTRANSLATE("Display all index items that contain given substring. Search is case "
                    "insensitive."),
        wxTRANSLATE("Show all items in index"),
        wxTRANSLATE("Search in all books"),
        wxTRANSLATE("Add current page to bookmarks"),
        wxTRANSLATE("Remove current page from bookmarks"),
        wxTRANSLATE("(bookmarks)"),
        wxTRANSLATE("Help"),
        wxTRANSLATE("Searching..."),
        wxTRANSLATE("No matching page found yet"),
        wxTRANSLATE("Found %i matches"),
        wxTRANSLATE("(Help)"),
        wxTRANSLATE("%i of %u"),
        wxTRANSLATE("(bookmarks)"),
        wxTRANSLATE("Help Browser Options"),
        wxTRANSLATE("Normal font:"),
        wxTRANSLATE("Fixed font:"),
        wxTRANSLATE("Font size:"),
        wxTRANSLATE("Preview:"),
        wxTRANSLATE("Help Printing"),
        wxTRANSLATE("Cannot print empty page."),
        wxTRANSLATE("Help: %s"),
    };
    return texts;
}
