// The German catalog check run on a small source tree of its own: it passes a complete
// catalog and names every text that lacks a finished translation or keeps its format.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "support/program_run.h"
#include "support/test_support.h"

namespace {

const std::string kCheck = std::string(ORVEX_SOURCE_DIR) + "/po/check-catalog";

const char kSource[] =
    "#include <wx/intl.h>\n"
    "void Texts(int n) {\n"
    "    _(\"Open\");\n"
    "    wxString::Format(_(\"Saved %d lines\"), n);\n"
    "    static const char* later = wxTRANSLATE(\"Close\");\n"
    "}\n";

const char kHeader[] =
    "msgid \"\"\n"
    "msgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

std::string Entry(const std::string& id, const std::string& translation,
                  const std::string& flags = "") {
    return flags + "msgid \"" + id + "\"\nmsgstr \"" + translation + "\"\n\n";
}

struct CatalogCase {
    const char* name;
    std::string catalog;
    const char* expected;  // what the report must name; empty for a complete catalog
};

// Names the case in the test log instead of dumping its bytes.
void PrintTo(const CatalogCase& c, std::ostream* out) {
    *out << c.name;
}

class CatalogCheckTest : public ::testing::TestWithParam<CatalogCase> {};

TEST_P(CatalogCheckTest, ReportsWhatIsMissing) {
    const CatalogCase& c = GetParam();
    TempDir root;
    std::filesystem::create_directories(root.File("src/app"));
    WriteFileBytes(root.File("src/app/texts.cpp"), kSource);
    WriteFileBytes(root.File("de.po"), kHeader + c.catalog);

    const ProgramRun run = RunProgram({kCheck, root.Path(), root.File("de.po")});
    if (std::string(c.expected).empty()) {
        EXPECT_EQ(run.status, 0) << run.out << run.err;
    } else {
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out << run.err;
    }
}

const std::string kOpen = Entry("Open", "Öffnen");
const std::string kSaved = Entry("Saved %d lines", "%d Zeilen gespeichert", "#, c-format\n");
const std::string kClose = Entry("Close", "Schließen");

INSTANTIATE_TEST_SUITE_P(
    Catalogs, CatalogCheckTest,
    ::testing::Values(CatalogCase{"Complete", kOpen + kSaved + kClose, ""},
                      CatalogCase{"Missing", kOpen + kSaved, "\"Close\"   (src/app/texts.cpp:5)"},
                      CatalogCase{"Empty", kOpen + kSaved + Entry("Close", ""), "\"Close\""},
                      CatalogCase{"Fuzzy", Entry("Open", "Öffnen", "#, fuzzy\n") + kSaved + kClose,
                                  "fuzzy"},
                      // The catalog forgot the flag; the sources' use of %d still has it checked.
                      CatalogCase{"FormatDiffers",
                                  kOpen + Entry("Saved %d lines", "%s Zeilen") + kClose, "format"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
