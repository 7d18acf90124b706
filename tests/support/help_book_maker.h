#pragma once

#include <string>

// Writes a small help book (project, contents, index and one page) as a zip archive,
// so that help tests do not depend on the books the build makes. `title` names the
// book and its start page.
void WriteHelpBook(const std::string& zipPath, const std::string& title);
