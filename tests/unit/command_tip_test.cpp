#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "editor/command_tip.h"
#include "reference/command_database.h"
#include "support/test_support.h"

namespace {

TipTexts German() {
    TipTexts texts;
    texts.noInformation = "Keine Information!";
    texts.ccExplanation = "\n<CC> ist die berechnete Kanalnummer!";
    texts.pcExplanation = "\n<PC> ist die physische Kanalnummer!";
    texts.aicExplanation = "\n<AIC> ist die Nummer des Analogeingangs!";
    texts.example = "Beispiel";
    return texts;
}

TEST(CommandTipText, BuildsTheTipFromARow) {
    struct Case {
        const char* brief;
        const char* syntax;
        const char* tip;
    };
    const Case cases[] = {
        // The worked example: four lines, the explanation last.
        {"Sets the range", "rng(<PC>,x)<br>Example: rng(1,2)",
         "Sets the range\nrng(<PC>,x)\nExample: rng(1,2)\n<PC> is physical channel number!"},
        {"Empty syntax", "", "Empty syntax\n"},
        {"Two breaks", "a<br><br>b", "Two breaks\na\n\nb"},
        {"No markers", "plain()", "No markers\nplain()"},
        {"Analog", "ain(<AIC>)", "Analog\nain(<AIC>)\n<AIC> is Analog input number!"},
        // Only the first kind of marker in the order CC, PC, AIC is explained.
        {"Mixed", "mix(<AIC>,<PC>)", "Mixed\nmix(<AIC>,<PC>)\n<PC> is physical channel number!"},
        {"Mixed", "mix(<PC>,<CC>)", "Mixed\nmix(<PC>,<CC>)\n<CC> is calculated channel number!"},
        // A marker in the brief line counts as well.
        {"Reads <CC>", "x", "Reads <CC>\nx\n<CC> is calculated channel number!"},
        // "<br>" is replaced without overlap, and a marker split by it is no marker.
        {"b", "<br>>x<<br>CC>", "b\n\n>x<\nCC>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.syntax);
        EXPECT_EQ(CommandTipText(c.brief, c.syntax, TipTexts()), c.tip);
    }
}

TEST(CommandTipText, UsesTheTranslatedTexts) {
    EXPECT_EQ(
        CommandTipText("Average", "avg(<CC>,n)<br>Example: 1<br>Example: 2", German()),
        "Average\navg(<CC>,n)\nBeispiel: 1\nBeispiel: 2\n<CC> ist die berechnete Kanalnummer!");
    // In English "Example" stands as it is, and is not replaced again and again.
    EXPECT_EQ(CommandTipText("E", "Example Example", TipTexts()), "E\nExample Example");
}

// A small SQLite 3 reference with the rows that matter for tips.
class CommandTipLookUp : public testing::Test {
  protected:
    void SetUp() override {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dir.File("tvk.db").c_str(), &db), SQLITE_OK);
        const char* sql =
            "PRAGMA synchronous=OFF;"
            "CREATE TABLE normal(script TEXT, brief TEXT, syntax TEXT);"
            "INSERT INTO normal VALUES('rng', 'Sets the range', "
            "'rng(<PC>,x)<br>Example: rng(1,2)');"
            "INSERT INTO normal VALUES('nullsyn', 'Null syntax', NULL);"
            "INSERT INTO normal VALUES('nullbrief', NULL, 'nb()');"
            "INSERT INTO normal VALUES('dup', 'First copy', 'dup()');"
            "INSERT INTO normal VALUES('dup', 'Second copy', 'dup()');"
            "INSERT INTO normal VALUES('it''s', 'Quoted name', 'q()');"
            // "Range 10 µA" as an older reference stored it: one byte for the µ.
            "INSERT INTO normal VALUES('mic', CAST(X'52616E676520313020B541' AS TEXT), "
            "'mic(<PC>)<br>Example: mic(1)');"
            // German rows for some of them, as tvk-build writes them.
            "CREATE TABLE translation(script TEXT, language TEXT, brief TEXT, syntax TEXT);"
            "INSERT INTO translation VALUES('rng', 'de', 'Setzt den Bereich', "
            "'rng(<PC>,x)<br>x: Bereich in V<br>Example: rng(1,2)');"
            "INSERT INTO translation VALUES('nullsyn', 'de', 'Syntax ohne Wert', NULL);"
            "INSERT INTO translation VALUES('nullbrief', 'de', NULL, 'halb()');"
            "INSERT INTO translation VALUES('it''s', 'de', '', 'leer()');"
            "INSERT INTO translation VALUES('dup', 'de', 'Nur einmal', 'dup()');"
            "INSERT INTO translation VALUES('mic', 'fr', 'Plage 10 \xC2\xB5"
            "A', 'mic(<PC>)');";
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        ASSERT_TRUE(database.Open(dir.File("tvk.db")));
    }

    TempDir dir;
    CommandDatabase database;
};

TEST_F(CommandTipLookUp, FindsExactlyOneRowOrNothing) {
    EXPECT_EQ(LookUpCommandTip(database, "rng", TipTexts()),
              "Sets the range\nrng(<PC>,x)\nExample: rng(1,2)\n<PC> is physical channel number!");
    EXPECT_EQ(
        LookUpCommandTip(database, "rng", German()),
        "Sets the range\nrng(<PC>,x)\nBeispiel: rng(1,2)\n<PC> ist die physische Kanalnummer!");
    EXPECT_EQ(LookUpCommandTip(database, "nullsyn", TipTexts()), "Null syntax\n");
    EXPECT_EQ(LookUpCommandTip(database, "nullbrief", TipTexts()), "\nnb()");
    EXPECT_EQ(LookUpCommandTip(database, "it's", TipTexts()), "Quoted name\nq()");
    EXPECT_EQ(LookUpCommandTip(database, "dup", TipTexts()), std::nullopt);
    EXPECT_EQ(LookUpCommandTip(database, "RNG", TipTexts()), std::nullopt);
    // A name cannot change the statement it is put into.
    EXPECT_EQ(LookUpCommandTip(database, "x' OR '1'=='1", TipTexts()), std::nullopt);
}

// Only the database's own text is read as the code page: the translated lines are
// UTF-8 already and would be garbled by a second decoding.
TEST_F(CommandTipLookUp, EightBitReferenceTextMeetsTranslatedLines) {
    TipTexts texts = German();
    texts.pcExplanation = "\n<PC> ist die Kanalnummer des Ger\xC3\xA4ts!";
    texts.example = "Beispiel f\xC3\xBCr";
    EXPECT_EQ(
        LookUpCommandTip(database, "mic", texts),
        "Range 10 \xC2\xB5"
        "A\nmic(<PC>)\nBeispiel f\xC3\xBCr: mic(1)\n<PC> ist die Kanalnummer des Ger\xC3\xA4ts!");
}

// The reader's language picks the reference's description in that language where it
// has one; everywhere else the tip reads as the English one.
TEST_F(CommandTipLookUp, DescriptionInTheReadersLanguageWhereTheReferenceHasOne) {
    TipTexts german = German();
    german.language = "de";
    const struct {
        const char* name;
        const TipTexts texts;
        std::optional<std::string> tip;
    } cases[] = {
        {"rng", german,
         "Setzt den Bereich\nrng(<PC>,x)\nx: Bereich in V\nBeispiel: rng(1,2)\n<PC> ist die "
         "physische Kanalnummer!"},
        // German switched off: the German texts of the catalog, the English description.
        {"rng", German(),
         "Sets the range\nrng(<PC>,x)\nBeispiel: rng(1,2)\n<PC> ist die physische "
         "Kanalnummer!"},
        {"rng", TipTexts(),
         "Sets the range\nrng(<PC>,x)\nExample: rng(1,2)\n<PC> is physical channel number!"},
        // A German row whose syntax is NULL has an empty syntax, like an English one.
        {"nullsyn", german, "Syntax ohne Wert\n"},
        // A German row without a description is no translation.
        {"nullbrief", german, "\nnb()"},
        {"it's", german, "Quoted name\nq()"},
        // A name twice in `normal` gets no tip in any language.
        {"dup", german, std::nullopt},
        // No row in the language: the English row, decoded from the code page.
        {"mic", german,
         "Range 10 \xC2\xB5"
         "A\nmic(<PC>)\nBeispiel: mic(1)\n<PC> ist die physische Kanalnummer!"},
        {"RNG", german, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in '" + c.texts.language + "'");
        EXPECT_EQ(LookUpCommandTip(database, c.name, c.texts), c.tip);
    }
}

// A reference from before the descriptions had other languages: English for everyone.
TEST(CommandTipTranslation, ReferenceWithoutTranslationsGivesTheEnglishTip) {
    TempDir dir;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dir.File("tvk.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA synchronous=OFF;"
                           "CREATE TABLE normal(script TEXT, brief TEXT, syntax TEXT);"
                           "INSERT INTO normal VALUES('avg', 'Average', 'avg(<CC>,n)');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    CommandDatabase database(dir.File("tvk.db"));
    TipTexts german = German();
    german.language = "de";
    EXPECT_EQ(LookUpCommandTip(database, "avg", german),
              "Average\navg(<CC>,n)\n<CC> ist die berechnete Kanalnummer!");
}

TEST_F(CommandTipLookUp, WithoutADatabaseSaysSo) {
    database.Close();
    EXPECT_EQ(LookUpCommandTip(database, "rng", German()), "Keine Information!");
}

TEST_F(CommandTipLookUp, FailedQueryGivesNoTip) {
    TempDir other;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.File("tvk.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA synchronous=OFF; CREATE TABLE other(x);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(database.Open(other.File("tvk.db")));
    EXPECT_EQ(LookUpCommandTip(database, "rng", TipTexts()), std::nullopt);
}

TEST(CommandTipLegacy, ReadsTipsFromAnSqlite2File) {
    const std::string path = std::string(ORVEX_FIXTURES_DIR) + "/legacy-db/basic.db";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no legacy database fixture at " << path;
    CommandDatabase database(path);
    EXPECT_EQ(LookUpCommandTip(database, "avg", TipTexts()),
              "Average over a window\navg(<CC>,n)\nExample: avg(2,10)\nExample: avg(3,4)\n"
              "<CC> is calculated channel number!");
    EXPECT_EQ(LookUpCommandTip(database, "mix", TipTexts()),
              "Mixed markers\nmix(<PC>,<AIC>)\n<PC> is physical channel number!");
    EXPECT_EQ(LookUpCommandTip(database, "nosyn", TipTexts()), "Empty syntax\n");
    EXPECT_EQ(LookUpCommandTip(database, "quo\"te", TipTexts()), "Has a double quote\nx");
    EXPECT_EQ(LookUpCommandTip(database, "dup", TipTexts()), std::nullopt);
    // The old format knows no other languages; a German reader gets the English text.
    TipTexts german = German();
    german.language = "de";
    EXPECT_EQ(LookUpCommandTip(database, "mix", german),
              "Mixed markers\nmix(<PC>,<AIC>)\n<PC> ist die physische Kanalnummer!");
}

}  // namespace
