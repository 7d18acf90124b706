#include "editor/text_search.h"

#include <gtest/gtest.h>

#include <string>

namespace {

SearchOptions Options(bool matchCase, bool wholeWord, bool forward) {
    SearchOptions options;
    options.matchCase = matchCase;
    options.wholeWord = wholeWord;
    options.forward = forward;
    return options;
}

// Where the next search from `from` lands: its start, -1 when nothing is found, and
// whether it went round.
struct FindCase {
    const char* text;
    const char* pattern;
    size_t from;
    SearchOptions options;
    long start;
    bool wrapped;
};

}  // namespace

TEST(TextSearchTest, FindsFromTheCaretAndGoesRoundOnce) {
    const SearchOptions fwd = Options(false, false, true);
    const SearchOptions back = Options(false, false, false);
    const FindCase cases[] = {
        {"urms urms urms", "urms", 0, fwd, 0, false},
        {"urms urms urms", "urms", 1, fwd, 5, false},
        {"urms urms urms", "urms", 11, fwd, 0, true},  // past the last: from the top
        {"urms urms urms", "urms", 14, back, 10, false},
        {"urms urms urms", "urms", 9, back, 5, false},  // ends exactly at the caret
        {"urms urms urms", "urms", 8, back, 0, false},
        {"urms urms urms", "urms", 3, back, 10, true},  // before the first: from the end
        {"one match", "match", 4, fwd, 4, false},
        {"one match", "match", 6, fwd, 4, true},  // the only match, found again
        {"nothing here", "urms", 0, fwd, -1, false},
        {"nothing here", "", 0, fwd, -1, false},
        {"ab", "abc", 0, fwd, -1, false},
        {"abc", "abc", 99, back, 0, false},  // a caret beyond the end is the end
    };
    for (const auto& c : cases) {
        const auto hit = FindInText(c.text, c.pattern, c.from, c.options);
        SCOPED_TRACE(std::string(c.text) + " / " + c.pattern + " from " + std::to_string(c.from) +
                     (c.options.forward ? " forward" : " backward"));
        if (c.start < 0) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(static_cast<long>(hit->start), c.start);
        EXPECT_EQ(hit->end - hit->start, std::string(c.pattern).size());
        EXPECT_EQ(hit->wrapped, c.wrapped);
    }
}

TEST(TextSearchTest, CaseAndWholeWord) {
    const std::string text = "URMS urmsmax $urms urms_1 Urms";
    struct {
        bool matchCase, wholeWord;
        std::vector<size_t> starts;
    } cases[] = {
        {false, false, {0, 5, 14, 19, 26}},
        {true, false, {5, 14, 19}},
        {false, true, {0, 14, 26}},  // "$" ends a word; "_" and letters do not
        {true, true, {14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.matchCase) + std::to_string(c.wholeWord));
        EXPECT_EQ(FindAllInText(text, "urms", Options(c.matchCase, c.wholeWord, true)), c.starts);
    }
    // A pattern that begins with a non-word character is a word of its own.
    EXPECT_EQ(FindAllInText("$u a$u $uu", "$u", Options(true, true, true)),
              (std::vector<size_t>{0, 4}))
        << "not $uu";
}

TEST(TextSearchTest, IgnoringCaseCoversTheCodePageLetters) {
    // "ÄRGER Ärger ärger ŠUM šum Ÿ ÿ" in UTF-8, as the editor holds it.
    const std::string text =
        "\xC3\x84RGER \xC3\x84rger \xC3\xA4rger \xC5\xA0UM \xC5\xA1um \xC5\xB8 \xC3\xBF";
    EXPECT_EQ(FindAllInText(text, "\xC3\xA4rger", Options(false, false, true)),
              (std::vector<size_t>{0, 7, 14}));
    EXPECT_EQ(FindAllInText(text, "\xC3\xA4rger", Options(true, false, true)),
              (std::vector<size_t>{14}));
    EXPECT_EQ(FindAllInText(text, "\xC5\xA1um", Options(false, false, true)),
              (std::vector<size_t>{21, 26}));
    EXPECT_EQ(FindAllInText(text, "\xC3\xBF", Options(false, false, true)),
              (std::vector<size_t>{31, 34}));
    // A match inside a word of accented letters is no whole word.
    EXPECT_TRUE(FindAllInText("\xC3\xA4rger", "rger", Options(false, true, true)).empty());
}

TEST(TextSearchTest, ReplaceAllDoesNotRescanItsReplacements) {
    const auto result = ReplaceAllInText("aa aaa a", "a", "aa", Options(true, false, true));
    EXPECT_EQ(result.text, "aaaa aaaaaa aa");
    EXPECT_EQ(result.count, 6u);

    const auto words =
        ReplaceAllInText("volt Volt voltage", "VOLT", "u", Options(false, true, true));
    EXPECT_EQ(words.text, "u u voltage");
    EXPECT_EQ(words.count, 2u);

    const auto none = ReplaceAllInText("abc", "x", "y", Options(false, false, true));
    EXPECT_EQ(none.text, "abc");
    EXPECT_EQ(none.count, 0u);
    // Overlapping candidates: matches are taken from the left, without overlap.
    EXPECT_EQ(ReplaceAllInText("aaaa", "aa", "b", Options(true, false, true)).text, "bb");
    EXPECT_EQ(ReplaceAllInText("aaa", "aa", "b", Options(true, false, true)).text, "ba");
}

TEST(TextSearchTest, SelectionMatchesOnlyWhenItIsTheWholePattern) {
    const std::string text = "xurms urms";
    const SearchOptions words = Options(false, true, true);
    EXPECT_TRUE(IsMatchAt(text, "URMS", 6, 10, words));
    EXPECT_FALSE(IsMatchAt(text, "URMS", 6, 10, Options(true, true, true)));
    EXPECT_FALSE(IsMatchAt(text, "urms", 1, 5, words)) << "inside the word xurms";
    EXPECT_TRUE(IsMatchAt(text, "urms", 1, 5, Options(false, false, true)));
    EXPECT_FALSE(IsMatchAt(text, "urms", 6, 9, words)) << "selection shorter than the pattern";
    EXPECT_FALSE(IsMatchAt(text, "urms", 8, 12, words)) << "selection beyond the text";
}
