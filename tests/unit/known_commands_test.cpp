#include <gtest/gtest.h>

#include "reference/known_commands.h"

// The list is process-wide and never emptied, so each test uses names of its own.
TEST(KnownCommands, ExactCaseSensitiveMatchesOnly) {
    AddKnownCommand("kcRange");
    EXPECT_TRUE(IsKnownCommand("kcRange"));
    EXPECT_FALSE(IsKnownCommand("kcrange"));
    EXPECT_FALSE(IsKnownCommand("KCRANGE"));
    EXPECT_FALSE(IsKnownCommand("kcRang"));    // a prefix is no match
    EXPECT_FALSE(IsKnownCommand("kcRange2"));  // nor a longer name
    EXPECT_FALSE(IsKnownCommand(""));
}

TEST(KnownCommands, NameAddedTwiceIsCountedTwiceAndStillFound) {
    const size_t before = KnownCommandCount();
    AddKnownCommand("kcDup");
    AddKnownCommand("kcDup");
    EXPECT_EQ(KnownCommandCount(), before + 2);
    EXPECT_TRUE(IsKnownCommand("kcDup"));
}

TEST(KnownCommands, LookupByViewIntoLargerBuffer) {
    AddKnownCommand("kcVolt");
    const char text[] = "x kcVolt(1)";
    EXPECT_TRUE(IsKnownCommand(std::string_view(text + 2, 6)));
    EXPECT_FALSE(IsKnownCommand(std::string_view(text + 2, 7)));
}
