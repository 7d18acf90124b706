#include "editor/tokenizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "reference/known_commands.h"

namespace {

struct Tok {
    int cls;
    int len;
    bool operator==(const Tok& o) const { return cls == o.cls && len == o.len; }
};

std::ostream& operator<<(std::ostream& os, const Tok& t) {
    return os << "(" << t.cls << "," << t.len << ")";
}

using Scanner = bool (*)(const char*&, int&, int&);

// Runs a scanner over the whole text and checks the calling contract on the way:
// each token is at least one byte, the cursor moves by exactly its length, and the
// scan ends on the terminating NUL.
std::vector<Tok> Scan(Scanner next, const std::string& text) {
    std::vector<Tok> tokens;
    const char* cursor = text.c_str();
    int cls = -1, len = -1;
    while (true) {
        const char* before = cursor;
        if (!next(cursor, cls, len)) {
            EXPECT_EQ(cursor, before) << "cursor moved on the end";
            break;
        }
        EXPECT_GE(len, 1);
        EXPECT_EQ(cursor, before + len);
        tokens.push_back({cls, len});
        if (len < 1 || cursor > text.c_str() + std::strlen(text.c_str())) {
            ADD_FAILURE() << "scan ran past the end";
            break;
        }
    }
    EXPECT_EQ(cursor, text.c_str() + std::strlen(text.c_str()));
    return tokens;
}

std::vector<Tok> ScanScript(const std::string& text) {
    return Scan(NextScriptToken, text);
}
std::vector<Tok> ScanOutput(const std::string& text) {
    return Scan(NextOutputToken, text);
}

struct Case {
    std::string text;
    std::vector<Tok> tokens;
};

// Short names keep the tables readable.
constexpr int O = Other, C = Comment, N = Number, V = Variable, F = Function, P = Operator,
              K = Keyword, I = Identifier, M = Command, E = ErrorLine;

std::vector<Tok> Repeat(int cls, int count) {
    return std::vector<Tok>(count, Tok{cls, 1});
}

}  // namespace

TEST(TokScript, WorkedExampleTwoLines) {
    ASSERT_FALSE(IsKnownCommand("foo")) << "another test made foo a command";
    const std::string text = "$x=sin($y)*2.50 # note\r\nif $n>1 and foo fi\r\n";
    const std::vector<Tok> expected = {{V, 2}, {P, 1}, {F, 3}, {P, 1}, {V, 2}, {P, 1},
                                       {P, 1}, {N, 4}, {O, 1}, {C, 7}, {O, 1}, {K, 2},
                                       {O, 1}, {V, 2}, {P, 1}, {N, 1}, {O, 1}, {K, 3},
                                       {O, 1}, {I, 3}, {O, 1}, {K, 2}, {O, 1}, {O, 1}};
    EXPECT_EQ(ScanScript(text), expected);
    EXPECT_STREQ(LastIdentifier(), "fi");
}

TEST(TokScript, RulesTable) {
    const std::vector<Case> cases = {
        {"", {}},
        // Comments run to the line feed, keep a CR before it, and may end the text.
        {"#", {{C, 1}}},
        {"# a\r\nb", {{C, 4}, {O, 1}, {I, 1}}},
        {"#a\rb", {{C, 4}}},
        {"x#y z", {{I, 1}, {C, 4}}},
        // Variables: "$" alone, digits first, and a "$" ends the previous one.
        {"$ ", {{V, 1}, {O, 1}}},
        {"$", {{V, 1}}},
        {"$1a_b", {{V, 5}}},
        {"$$x.", {{V, 1}, {V, 2}, {O, 1}}},
        // Operators are always single characters.
        {"()*+-/:<=>[]^", Repeat(P, 13)},
        {"<=>===", Repeat(P, 6)},
        // Numbers take digits and full stops only.
        {"10 2.50 1.2.3 7.", {{N, 2}, {O, 1}, {N, 4}, {O, 1}, {N, 5}, {O, 1}, {N, 2}}},
        {"-1e5", {{P, 1}, {N, 1}, {I, 2}}},
        {".5", {{O, 1}, {N, 1}}},
        {"1_a", {{N, 1}, {O, 1}, {I, 1}}},
        // Keywords are exact and case-sensitive.
        {"else elsewhere", {{K, 4}, {O, 1}, {I, 9}}},
        {"an iff Fi IF Else or",
         {{I, 2}, {O, 1}, {I, 3}, {O, 1}, {I, 2}, {O, 1}, {I, 2}, {O, 1}, {I, 4}, {O, 1}, {K, 2}}},
        {"if(", {{K, 2}, {P, 1}}},
        // A function call needs the "(" right after the name.
        {"max (", {{I, 3}, {O, 1}, {P, 1}}},
        {"x9_y(1)", {{F, 4}, {P, 1}, {N, 1}, {P, 1}}},
        {"_tmp", {{O, 1}, {I, 3}}},
        {"a.b", {{I, 1}, {O, 1}, {I, 1}}},
        // No string literals: quotation marks stand alone and the words inside count.
        {"\"a b\"", {{O, 1}, {I, 1}, {O, 1}, {I, 1}, {O, 1}}},
        // Every listed non-operator is a single Other byte.
        {"!\"%&',.;?@\\_`{}|~ \t\r\n", Repeat(O, 21)},
        // Bytes of 0x80 and above are neither letters nor digits, even inside a word.
        {"Gr\xE4\xE4"
         "e",
         {{I, 2}, {O, 1}, {O, 1}, {I, 1}}},
        {"$a\xC3\xA9", {{V, 2}, {O, 1}, {O, 1}}},
        {"1\xB2", {{N, 1}, {O, 1}}},
        {"#\xFF\xFE", {{C, 3}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScanScript(c.text), c.tokens) << "text: \"" << c.text << "\"";
    }
}

TEST(TokScript, KnownCommandsOnlyWhenNotKeywordOrCall) {
    AddKnownCommand("tkRange");
    const std::vector<Case> cases = {
        {"tkRange", {{M, 7}}},
        {"tkRange(", {{F, 7}, {P, 1}}},
        {"tkRange (", {{M, 7}, {O, 1}, {P, 1}}},
        {"tkRange\r\n", {{M, 7}, {O, 1}, {O, 1}}},
        {"tkrange tkRan tkRange2", {{I, 7}, {O, 1}, {I, 5}, {O, 1}, {I, 8}}},
        {"$tkRange #tkRange", {{V, 8}, {O, 1}, {C, 8}}},
        {"x.tkRange", {{I, 1}, {O, 1}, {M, 7}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScanScript(c.text), c.tokens) << "text: \"" << c.text << "\"";
    }
}

TEST(TokScript, LongIdentifiersAreLookedUpAndKeptWhole) {
    const std::string prefix = "tkLongCommandNameThatGoesOnAndOn";  // 32 characters
    const std::string known = prefix + "_X";
    AddKnownCommand(known);
    AddKnownCommand(prefix.substr(0, 31));

    // The whole name is found; a longer name sharing its first 31 characters is not.
    EXPECT_EQ(ScanScript(known), (std::vector<Tok>{{M, 34}}));
    EXPECT_EQ(LastIdentifier(), known);
    EXPECT_EQ(ScanScript(prefix), (std::vector<Tok>{{I, 32}}));
    EXPECT_EQ(LastIdentifier(), prefix);

    const std::string huge(5000, 'q');
    EXPECT_EQ(ScanScript(huge + "("), (std::vector<Tok>{{F, 5000}, {P, 1}}));
    EXPECT_EQ(LastIdentifier(), huge);

    // After the buffer has grown, a short name still comes back exactly.
    ScanScript("ab");
    EXPECT_STREQ(LastIdentifier(), "ab");
}

TEST(TokScript, LastIdentifierChangesOnlyOnIdentifiers) {
    ScanScript("alpha");
    EXPECT_STREQ(LastIdentifier(), "alpha");
    // Variables, comments, numbers and the "_" before a name are not identifiers.
    ScanScript("$beta #gamma 12 .\xE9");
    EXPECT_STREQ(LastIdentifier(), "alpha");
    ScanScript("x else");
    EXPECT_STREQ(LastIdentifier(), "else");
    ScanScript("_delta(");
    EXPECT_STREQ(LastIdentifier(), "delta");
}

TEST(TokScript, EndWritesNothing) {
    const char* text = "";
    const char* cursor = text;
    int cls = 99, len = 99;
    EXPECT_FALSE(NextScriptToken(cursor, cls, len));
    EXPECT_FALSE(NextOutputToken(cursor, cls, len));
    EXPECT_EQ(cursor, text);
    EXPECT_EQ(cls, 99);
    EXPECT_EQ(len, 99);

    const char* none = nullptr;
    EXPECT_FALSE(NextScriptToken(none, cls, len));
    EXPECT_FALSE(NextOutputToken(none, cls, len));
    EXPECT_EQ(cls, 99);

    // The first NUL ends the text, whatever lies behind it.
    const char withNul[] = "ab\0cd";
    cursor = withNul;
    ASSERT_TRUE(NextScriptToken(cursor, cls, len));
    EXPECT_EQ(len, 2);
    EXPECT_FALSE(NextScriptToken(cursor, cls, len));
    EXPECT_EQ(cursor, withNul + 2);
}

TEST(OutputScan, ErrorRunsToEndOfLine) {
    std::vector<Tok> bangMidLine = Repeat(C, 2);
    bangMidLine.push_back({E, 6});  // "! bad" and the CR
    bangMidLine.push_back({C, 1});
    const std::vector<Tok> plain = Repeat(C, 4);
    bangMidLine.insert(bangMidLine.end(), plain.begin(), plain.end());

    const std::vector<Case> cases = {
        {"", {}},
        {"ab\n! no\n", {{C, 1}, {C, 1}, {C, 1}, {E, 4}, {C, 1}}},
        {"ok! bad\r\nnext", bangMidLine},
        {"!", {{E, 1}}},
        {"!\n", {{E, 1}, {C, 1}}},
        {"!!x!", {{E, 4}}},
        {"\n\n!", {{C, 1}, {C, 1}, {E, 1}}},
        {"!\"No connection!\"\n", {{E, 17}, {C, 1}}},
        // An error without a line feed swallows what is appended to the same line.
        {"!bad fine\nok", {{E, 9}, {C, 1}, {C, 1}, {C, 1}}},
        {"\xE9!\xE9\r", {{C, 1}, {E, 3}}},
        // Script classes mean nothing here.
        {"# $x if", Repeat(C, 7)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScanOutput(c.text), c.tokens) << "text: \"" << c.text << "\"";
    }
}

TEST(OutputScan, BangInScriptIsOther) {
    EXPECT_EQ(ScanScript("!x"), (std::vector<Tok>{{O, 1}, {I, 1}}));
}

// Both scanners must cover every byte exactly once, whatever the bytes are: the
// styling code hands the lengths straight to the control.
TEST(TokScript, TokensCoverEveryByteOfArbitraryText) {
    AddKnownCommand("tkVolt");
    const std::string pieces[] = {
        "#",      "$",      "!",  "\r",    "\n",     "\r\n", " ",    "\t",   "(",
        "1.5",    "tkVolt", "if", "_",     ".",      "\x80", "\xFF", "\xC3", "\"",
        "word9_", "$v_1",   "<=", "else(", "Gr\xE4", "\x7F", "\x01", "7."};
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<size_t> pick(0, sizeof pieces / sizeof pieces[0] - 1);
    std::uniform_int_distribution<int> anyByte(1, 255);
    std::uniform_int_distribution<int> size(0, 60);

    for (int round = 0; round < 500; ++round) {
        std::string text;
        const int parts = size(rng);
        for (int i = 0; i < parts; ++i) {
            if (i % 3 == 0) {
                text += static_cast<char>(anyByte(rng));
            } else {
                text += pieces[pick(rng)];
            }
        }
        for (Scanner next : {Scanner(NextScriptToken), Scanner(NextOutputToken)}) {
            size_t total = 0;
            for (const Tok& t : Scan(next, text)) {
                EXPECT_TRUE(t.cls == O || t.cls == C || t.cls == N || t.cls == V || t.cls == F ||
                            t.cls == P || t.cls == K || t.cls == I || t.cls == M || t.cls == E)
                    << t;
                total += static_cast<size_t>(t.len);
            }
            EXPECT_EQ(total, text.size());
        }
        if (HasFailure()) {
            ADD_FAILURE() << "first failing text (round " << round << "): \"" << text << "\"";
            break;
        }
    }
}
