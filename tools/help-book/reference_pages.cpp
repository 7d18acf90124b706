/*
 * Builds the generated part of a help book: the commands are grouped by group title in the order
 * their groups first appear, each group becomes one HTML page, and an overview page links to every
 * group and command. BuildReferencePages drives the whole path, calling GroupsInSourceOrder, then
 * ShownTitle and GroupPage for each group, while it collects the overview's table rows and the
 * sitemap entries for contents and index. Every reader-facing word comes from ReferenceWords, with
 * an English fallback. A Group only points into the caller's command vector, so that vector must
 * outlive the groups built from it.
 */
#include "reference_pages.h"

#include <cctype>

namespace {

// The entries are pointers into the vector given to GroupsInSourceOrder and are valid only while
// that vector lives and is not resized.
struct Group {
    std::string title;  // as in the source: the key of its translation
    std::vector<const CommandEntry*> commands;
};

// Linear search over the groups found so far, so the first command of a group fixes its place and
// commands keep source order inside it; for groups A, B, A the result is A with the first and
// third command, then B with the second.
std::vector<Group> GroupsInSourceOrder(const std::vector<CommandEntry>& commands) {
    std::vector<Group> groups;
    for (const CommandEntry& entry : commands) {
        Group* group = nullptr;
        for (Group& known : groups) {
            // Titles in `groups` are unique, so at most one group matches even without a break.
            if (known.title == entry.group)
                group = &known;
        }
        if (!group) {
            groups.push_back(Group{entry.group, {}});
            // Taken right after push_back and used at once, before any later push_back could move
            // the vector's storage.
            group = &groups.back();
        }
        group->commands.push_back(&entry);
    }
    return groups;
}

// An empty source title shows the word "ungrouped"; any other title is looked up as "group." plus
// the title, and shows the title itself when the words lack it.
std::string ShownTitle(const std::string& title, const ReferenceWords& words) {
    if (title.empty())
        return words.Get("ungrouped", "Other commands");
    return words.Get("group." + title, title);
}

std::string PageStart(const std::string& title) {
    // The meta line tells the help window how the page's bytes are to be read.
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
           "charset=utf-8\">\n<title>" +
           EscapeHtml(title) + "</title></head>\n<body>\n<h2>" + EscapeHtml(title) + "</h2>\n";
}

// One entry of an .hhc or .hhk sitemap list; only the shown name is escaped, the target goes in as
// given.
std::string SitemapEntry(const std::string& name, const std::string& target) {
    return "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"" + EscapeHtml(name) +
           "\"><param name=\"Local\" value=\"" + target + "\"></object>\n";
}

// A prefix longer than the text compares unequal, so short or empty lines give false.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The reader's word for "Example", as the editor's tips show it.
std::string Translated(std::string line, const ReferenceWords& words) {
    const std::string example = words.Get("example", "Example");
    // The next search starts after the inserted word, so a translation that itself contains
    // "Example" is not matched again; with the word "Beispiel", "See Example 2" becomes "See
    // Beispiel 2".
    for (size_t at = line.find("Example"); at != std::string::npos;
         at = line.find("Example", at + example.size())) {
        // Seven is the length of "Example".
        line.replace(at, 7, example);
    }
    return line;
}

// The first syntax line is the call; "Example: code" shows the code in the fixed font;
// indented lines are the code of a longer example and keep their indentation.
std::string SyntaxHtml(const std::vector<std::string>& syntax, const ReferenceWords& words) {
    std::string html;
    // Indented lines lose their two leading blanks here; flushCode closes them into one pre block
    // when a non-indented line or the end of the syntax arrives.
    std::string code;  // indented lines waiting to be closed into one block
    auto flushCode = [&] {
        if (!code.empty())
            html += "<pre>" + code + "</pre>\n";
        code.clear();
    };
    for (size_t i = 0; i < syntax.size(); ++i) {
        const std::string& line = syntax[i];
        if (StartsWith(line, "  ")) {
            code += EscapeHtml(line.substr(2)) + "\n";
            continue;
        }
        flushCode();
        // Only a non-indented first line becomes the bold call; an indented first line goes into
        // the code block instead.
        if (i == 0) {
            html += "<p><tt><b>" + EscapeHtml(line) + "</b></tt></p>\n";
        } else if (StartsWith(line, "Example:")) {
            // Eight characters skip "Example:", so the rest keeps its leading blank, e.g. "
            // plot(x)".
            const std::string rest = line.substr(8);
            html += "<p><i>" + EscapeHtml(Translated("Example:", words)) + "</i> <tt>" +
                    EscapeHtml(rest) + "</tt></p>\n";
        } else {
            // Any "Example" inside an ordinary line is translated as well.
            html += "<p>" + EscapeHtml(Translated(line, words)) + "</p>\n";
        }
    }
    flushCode();
    return html;
}

HelpPage GroupPage(const Group& group, const std::string& title, const ReferenceWords& words) {
    std::string html = PageStart(title);
    html += "<p>";
    for (size_t i = 0; i < group.commands.size(); ++i) {
        const std::string& name = group.commands[i]->name;
        html += (i ? ", " : "") + std::string("<a href=\"#") + name + "\">" + name + "</a>";
    }
    html += "</p>\n";
    // The descriptions in the book's language where the source has them, as the editor's
    // tips show them to a reader of that language.
    const std::string language = words.Get("language", "");
    for (const CommandEntry* entry : group.commands) {
        // The language is empty when the words lack it; when Translation returns null, both brief
        // and syntax come from the English entry, never one from each.
        const CommandTranslation* translation = entry->Translation(language);
        html += "<hr>\n<h3><a name=\"" + entry->name + "\">" + entry->name + "</a></h3>\n";
        html += "<p>" + EscapeHtml(translation ? translation->brief : entry->brief) + "</p>\n";
        html += SyntaxHtml(translation ? translation->syntax : entry->syntax, words);
    }
    html += "<hr>\n<p><a href=\"" + std::string(kReferenceOverviewFile) + "\">" +
            EscapeHtml(words.Get("back", "Command reference")) + "</a></p>\n</body></html>\n";
    // Commands without a group get "ref_other.html"; any other title goes through GroupPageFile.
    return HelpPage{GroupPageFile(group.title.empty() ? "other" : group.title), html};
}

}  // namespace

// Works byte by byte, so UTF-8 sequences pass through unchanged; single quotes are not escaped,
// which is why only double-quoted attributes are covered.
std::string EscapeHtml(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Leading and trailing runs of other characters add nothing, since "_" is only added once a letter
// or digit follows "ref_"; " 2D plot!" gives "ref_2d_plot.html", and an empty title gives
// "ref_.html".
std::string GroupPageFile(const std::string& groupTitle) {
    std::string name = "ref_";
    bool gap = false;
    for (unsigned char c : groupTitle) {
        // The check below 0x80 keeps bytes of non-ASCII letters out even where the locale calls
        // them alphanumeric.
        if (std::isalnum(c) && c < 0x80) {
            if (gap && name.size() > 4)
                name += '_';
            name += static_cast<char>(std::tolower(c));
            gap = false;
        } else {
            gap = true;
        }
    }
    return name + ".html";
}

ReferencePages BuildReferencePages(const std::vector<CommandEntry>& commands,
                                   const ReferenceWords& words) {
    ReferencePages result;
    const std::string title = words.Get("title", "Command reference");
    std::string overview = PageStart(title);
    // The intro and markers words go in unescaped, so markup written in them reaches the page as
    // markup.
    overview += "<p>" + words.Get("intro", "") + "</p>\n";
    overview += "<p>" + words.Get("markers", "") + "</p>\n<ul>\n";
    for (const char* marker : {"PC", "CC", "AIC"}) {
        overview += "<li><tt>&lt;" + std::string(marker) + "&gt;</tt> " +
                    words.Get(std::string("marker.") + marker, "") + "</li>\n";
    }
    overview += "</ul>\n<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n";

    std::string groupEntries;
    for (const Group& group : GroupsInSourceOrder(commands)) {
        const std::string shown = ShownTitle(group.title, words);
        HelpPage page = GroupPage(group, shown, words);
        overview += "<tr><td valign=\"top\"><a href=\"" + page.file + "\">" + EscapeHtml(shown) +
                    "</a></td><td>";
        for (size_t i = 0; i < group.commands.size(); ++i) {
            const std::string& name = group.commands[i]->name;
            overview += (i ? ", " : "") + std::string("<a href=\"") + page.file + "#" + name +
                        "\">" + name + "</a>";
            // The index gets each command of the group first, then the group itself; the overview
            // title is added last of all.
            result.index += SitemapEntry(name, page.file + "#" + name);
        }
        overview += "</td></tr>\n";
        groupEntries += SitemapEntry(shown, page.file);
        result.index += SitemapEntry(shown, page.file);
        result.pages.push_back(std::move(page));
    }
    overview += "</table>\n</body></html>\n";
    // The overview's HTML is complete only after every group is done, so it is put in front of the
    // group pages at this point.
    result.pages.insert(result.pages.begin(), HelpPage{kReferenceOverviewFile, overview});
    // The contents nest only the group pages under the overview; commands appear in the index but
    // not in the contents.
    result.contents =
        SitemapEntry(title, kReferenceOverviewFile) + "<ul>\n" + groupEntries + "</ul>\n";
    result.index += SitemapEntry(title, kReferenceOverviewFile);
    return result;
}
