#pragma once

// The command reference of a help book: an overview page and one page per command group,
// made from the same source as tvk.db, so the book and the editor's tips never disagree.

#include <string>
#include <vector>

#include "command_source.h"
#include "reference_words.h"

struct HelpPage {
    std::string file;  // name inside the book, e.g. "ref_harmonics.html"
    std::string html;  // UTF-8
};

struct ReferencePages {
    std::vector<HelpPage> pages;  // the overview first, then the groups in source order
    std::string contents;         // entries for the book's contents (.hhc), nested
    std::string index;            // one index entry (.hhk) per command and per group
};

// The name of the overview page; the hand-written pages link to it.
constexpr const char* kReferenceOverviewFile = "reference.html";

// The words' "language" (a code such as "de") picks the commands' descriptions in that
// language; commands without one, and books without the word, show the English text.
ReferencePages BuildReferencePages(const std::vector<CommandEntry>& commands,
                                   const ReferenceWords& words);

// The page file of a group: "ref_" and the title in lower-case letters and digits, every
// other run of characters one "_".
std::string GroupPageFile(const std::string& groupTitle);

// Makes text safe between tags and inside double-quoted attribute values.
std::string EscapeHtml(const std::string& text);
