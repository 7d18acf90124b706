/*
 * Writes a minimal HTML help book as a zip archive. It holds a project file naming the contents,
 * index and default topic, a contents list and an index that both point at start.html, and the
 * start page itself. The title is spliced into the project, contents and page. The entries go in
 * order through one zip stream over a file stream.
 */
#include "support/help_book_maker.h"

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <utility>
#include <vector>

void WriteHelpBook(const std::string& zipPath, const std::string& title) {
    const std::vector<std::pair<const char*, std::string>> files = {
        {"book.hhp", "[OPTIONS]\nContents file=book.hhc\nIndex file=book.hhk\nTitle=" + title +
                         "\nDefault topic=start.html\n"},
        {"book.hhc",
         "<html><body><ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" + title +
             "\"><param name=\"Local\" value=\"start.html\"></object></ul></body></html>"},
        {"book.hhk",
         "<html><body><ul><li><object type=\"text/sitemap\"><param name=\"Name\" "
         "value=\"start\"><param name=\"Local\" value=\"start.html\"></object></ul></body></html>"},
        {"start.html", "<html><head><title>" + title + "</title></head><body><h1>" + title +
                           "</h1></body></html>"},
    };
    wxFFileOutputStream out(wxString::FromUTF8(zipPath));
    wxZipOutputStream zip(out);
    // Each PutNextEntry starts a new member named as given, and the following Write fills it.
    for (const auto& [name, text] : files) {
        zip.PutNextEntry(name);
        zip.Write(text.data(), text.size());
    }
    // Close writes the zip's central directory; without it the archive cannot be read as a zip.
    zip.Close();
}
