// The help books as the help window reads them: each loads with its contents and index,
// every page and link they name exists, the command reference matches the command source,
// and the help window opens on the start page in the book's language.
#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/html/helpdata.h>
#include <wx/html/helpwnd.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/stream.h>
#include <wx/treectrl.h>

#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "command_source.h"
#include "support/gui_support.h"
#include "support/main_frame_fixture.h"
#include "window/main_frame.h"

namespace {

struct BookCase {
    const char* language;
    const char* file;
    const char* title;
    const char* connectingEntry;  // a contents entry; the German one tests the encoding
    const char* startPageTitle;
    const char* exampleWord;
};

const BookCase kBooks[] = {
    {"en", "orvex_help_en.zip", "Orvex Help", "Connecting to the instrument", "Welcome to Orvex",
     "Example"},
    {"de", "orvex_help_de.zip", "Orvex-Hilfe", "Verbindung mit dem Gerät", "Willkommen bei Orvex",
     "Beispiel"},
};

std::string BookPath(const BookCase& book) {
    return std::string(ORVEX_PROGRAM_DIR) + "/" + book.file;
}

void AddZipHandler() {
    static bool added = false;
    if (!added)
        wxFileSystem::AddHandler(new wxZipFSHandler);
    added = true;
}

// The bytes of one file of the book, or nothing when the book does not hold it.
std::optional<std::string> ReadBookFile(const BookCase& book, const std::string& name) {
    wxFileSystem files;
    std::unique_ptr<wxFSFile> file(files.OpenFile(BookPath(book) + "#zip:" + name));
    if (!file)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    wxInputStream* stream = file->GetStream();
    while (stream->Read(buffer, sizeof buffer).LastRead() > 0)
        bytes.append(buffer, stream->LastRead());
    return bytes;
}

// Every page of the book with its text, hand-written and generated alike.
std::vector<std::pair<std::string, std::string>> BookPages(const BookCase& book) {
    std::vector<std::pair<std::string, std::string>> pages;
    wxFileSystem files;
    for (wxString name = files.FindFirst(BookPath(book) + "#zip:*.html", wxFILE); !name.empty();
         name = files.FindNext()) {
        const std::string page = name.AfterLast(':').ToStdString();
        pages.emplace_back(page, ReadBookFile(book, page).value_or(""));
    }
    return pages;
}

// "page.html#anchor" leads somewhere when the book holds the page and the page the anchor.
// An empty page part is the page the link stands on.
::testing::AssertionResult LeadsSomewhere(const BookCase& book, const std::string& from,
                                          const std::string& target) {
    const size_t hash = target.find('#');
    const std::string page = hash == std::string::npos ? target : target.substr(0, hash);
    const std::optional<std::string> text = ReadBookFile(book, page.empty() ? from : page);
    if (!text)
        return ::testing::AssertionFailure() << from << " names " << target << ": no such page";
    if (hash != std::string::npos &&
        text->find("name=\"" + target.substr(hash + 1) + "\"") == std::string::npos)
        return ::testing::AssertionFailure() << from << " names " << target << ": no such anchor";
    return ::testing::AssertionSuccess();
}

// The toolkit's item arrays have no iterators of their own.
std::vector<const wxHtmlHelpDataItem*> Items(const wxHtmlHelpDataItems& items) {
    std::vector<const wxHtmlHelpDataItem*> list;
    for (size_t i = 0; i < items.GetCount(); ++i)
        list.push_back(&items[i]);
    return list;
}

std::string Joined(const std::set<wxString>& names) {
    std::string all;
    for (const wxString& name : names)
        all += name.utf8_string() + "; ";
    return all;
}

std::string Escaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

class HelpBookTest : public ::testing::TestWithParam<BookCase> {
  protected:
    void SetUp() override {
        AddZipHandler();
        ASSERT_TRUE(data.AddBook(BookPath(GetParam()))) << BookPath(GetParam());
    }
    wxHtmlHelpData data;
};

TEST_P(HelpBookTest, LoadsWithContentsAndIndexThatLeadToPages) {
    const BookCase& book = GetParam();
    ASSERT_EQ(data.GetBookRecArray().size(), 1u);
    EXPECT_EQ(data.GetBookRecArray()[0].GetTitle(), wxString::FromUTF8(book.title));
    EXPECT_EQ(data.GetBookRecArray()[0].GetStart(), "welcome.html");

    std::set<wxString> contentsNames;
    for (const wxHtmlHelpDataItem* item : Items(data.GetContentsArray())) {
        contentsNames.insert(item->name);
        EXPECT_TRUE(LeadsSomewhere(book, "contents.hhc", item->page.ToStdString()));
    }
    EXPECT_TRUE(contentsNames.count(wxString::FromUTF8(book.connectingEntry)))
        << "the contents' names are read in the wrong encoding: " << Joined(contentsNames);
    ASSERT_FALSE(data.GetIndexArray().empty());
    for (const wxHtmlHelpDataItem* item : Items(data.GetIndexArray()))
        EXPECT_TRUE(LeadsSomewhere(book, "index.hhk", item->page.ToStdString()));
}

TEST_P(HelpBookTest, EveryLinkOfEveryPageLeadsSomewhere) {
    const BookCase& book = GetParam();
    const std::regex link("href=\"([^\"]*)\"");
    int pages = 0;
    for (const auto& [page, text] : BookPages(book)) {
        ++pages;
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it)
            EXPECT_TRUE(LeadsSomewhere(book, page, (*it)[1].str()));
    }
    EXPECT_GT(pages, 8) << "the hand-written pages and the reference";
}

TEST_P(HelpBookTest, CommandReferenceListsEveryCommandOfTheSource) {
    const BookCase& book = GetParam();
    const CommandSource source = ReadCommandSource(ORVEX_COMMAND_SOURCE);
    ASSERT_TRUE(source.ok());
    ASSERT_FALSE(source.commands.empty());
    std::map<wxString, wxString> index;  // name -> page
    for (const wxHtmlHelpDataItem* item : Items(data.GetIndexArray()))
        index[item->name] = item->page;
    for (const CommandEntry& command : source.commands) {
        SCOPED_TRACE(command.name);
        const auto entry = index.find(command.name);
        ASSERT_NE(entry, index.end()) << "no index entry";
        const std::string target = entry->second.ToStdString();
        EXPECT_TRUE(LeadsSomewhere(book, "index.hhk", target));
        const std::string page = ReadBookFile(book, target.substr(0, target.find('#'))).value();
        // The description in the book's language, as the tips show it to its reader; the
        // German book has every command in German.
        const CommandTranslation* translation = command.Translation(book.language);
        if (std::string(book.language) == "de") {
            ASSERT_NE(translation, nullptr);
            EXPECT_EQ(page.find("<p>" + Escaped(command.brief) + "</p>"), std::string::npos)
                << "the English description";
        }
        const std::string& brief = translation ? translation->brief : command.brief;
        // The description follows its heading, then the call, with markers such as <CC>
        // written so that the page shows them instead of taking them for tags.
        EXPECT_NE(page.find("name=\"" + command.name + "\">" + command.name + "</a></h3>\n<p>" +
                            Escaped(brief) + "</p>\n<p><tt><b>" + Escaped(command.syntax.at(0)) +
                            "</b></tt></p>"),
                  std::string::npos);
        // Examples in the reader's language, as the tips show them.
        EXPECT_NE(page.find(std::string("<i>") + book.exampleWord + ":</i>"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Books, HelpBookTest, ::testing::ValuesIn(kBooks),
                         [](const auto& info) { return std::string(info.param.language); });

// The help window as the user meets it: the contents beside the start page, in the
// language the program was started in.
class HelpWindowTest : public ::testing::TestWithParam<BookCase> {};

TEST_P(HelpWindowTest, OpensOnTheStartPageInTheBooksLanguage) {
    const BookCase& book = GetParam();
    const bool german = std::string(book.language) == "de";
    wxLocale locale;
    if (german) {
        wxLogNull quiet;
        locale.Init(wxLANGUAGE_GERMAN);
        wxLocale::AddCatalogLookupPathPrefix(ORVEX_PROGRAM_DIR "/");
        ASSERT_TRUE(locale.AddCatalog("orvex"));
    }
    AddZipHandler();
    auto help = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE);
    ASSERT_TRUE(help->AddBook(wxFileName(BookPath(book)), false));
    ASSERT_TRUE(help->DisplayContents());
    PumpEvents();

    wxFrame* frame = help->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsShown());
    // The title format is the help window's own text, filled with the page's title.
    EXPECT_EQ(frame->GetTitle(),
              (german ? "Hilfe: " : "Help: ") + wxString::FromUTF8(book.startPageTitle));
    wxHtmlWindow* page = help->GetHelpWindow()->GetHtmlWindow();
    EXPECT_TRUE(page->GetOpenedPage().EndsWith("welcome.html")) << page->GetOpenedPage();
    EXPECT_EQ(page->GetOpenedPageTitle(), wxString::FromUTF8(book.startPageTitle));

    // The contents opened out, as a reader sees them after a click on the book.
    help->GetHelpWindow()->GetTreeCtrl()->ExpandAll();
    frame->SetSize(900, 640);
    EXPECT_FALSE(SaveScreenshot(frame, std::string("help-") + book.language).empty());
    frame->Close(true);
    PumpEvents();
    help.reset();  // before the locale goes
}

INSTANTIATE_TEST_SUITE_P(Books, HelpWindowTest, ::testing::ValuesIn(kBooks),
                         [](const auto& info) { return std::string(info.param.language); });

// What the pages quote of the program, the way the user meets it in the book's language:
// every "menu > item" names an item of the real menu bar, and the settings page names the
// settings dialog's labels. A renamed item or a translation that went another way than the
// book's shows up here.
class HelpQuoteTest : public MainFrameTest, public ::testing::WithParamInterface<BookCase> {
  protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        if (std::string(GetParam().language) == "de") {
            locale = std::make_unique<wxLocale>();
            {
                wxLogNull quiet;
                locale->Init(wxLANGUAGE_GERMAN);
            }
            wxLocale::AddCatalogLookupPathPrefix(ORVEX_PROGRAM_DIR "/");
            ASSERT_TRUE(locale->AddCatalog("orvex"));
        }
        AddZipHandler();
        CreateFrame();
    }
    void TearDown() override {
        MainFrameTest::TearDown();  // the window goes before its catalog
        locale.reset();
    }
    std::unique_ptr<wxLocale> locale;
};

TEST_P(HelpQuoteTest, MenuPathsAndSettingsLabelsAreTheProgramsOwn) {
    const BookCase& book = GetParam();
    std::set<std::string> menuPaths;
    wxMenuBar* bar = frame->GetMenuBar();
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        const std::string menu = bar->GetMenuLabelText(i).utf8_string();
        for (const wxMenuItem* item : bar->GetMenu(i)->GetMenuItems()) {
            if (!item->IsSeparator())
                menuPaths.insert(menu + " &gt; " + item->GetItemLabelText().utf8_string());
        }
    }
    ASSERT_TRUE(menuPaths.count(book.language == std::string("de") ? "Datei &gt; Drucken"
                                                                   : "File &gt; Print"));

    const std::regex quote("<i>([^<]*?)\\s+&gt;\\s+([^<]*?)</i>");
    const std::regex space("\\s+");
    int quoted = 0;
    for (const auto& [page, text] : BookPages(book)) {
        for (std::sregex_iterator it(text.begin(), text.end(), quote), end; it != end; ++it) {
            const std::string path =
                std::regex_replace((*it)[1].str() + " &gt; " + (*it)[2].str(), space, " ");
            ++quoted;
            EXPECT_TRUE(menuPaths.count(path)) << page << " quotes the menu item " << path;
        }
    }
    EXPECT_GT(quoted, 10) << "the pages name the menu items they explain";

    const std::string settings = ReadBookFile(book, "settings.html").value_or("");
    for (const char* label :
         {"Line wrap sequence", "DOS/Windows", "Unix", "Show line numbers", "Tabulator indentation",
          "Show value tooltips", "Serial Port", "Verify version of VARO"}) {
        const std::string shown = Escaped(wxGetTranslation(label).utf8_string());
        EXPECT_NE(settings.find("<i>" + shown + "</i>"), std::string::npos)
            << "settings.html does not name the label " << shown;
    }
}

INSTANTIATE_TEST_SUITE_P(Books, HelpQuoteTest, ::testing::ValuesIn(kBooks),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
