#include "editor/text_styler.h"

#include <gtest/gtest.h>

#include <string>

#include "editor/tokenizer.h"
#include "reference/known_commands.h"

namespace {
// One digit per byte, so that a difference shows where it is.
std::string Classes(const std::string& styles) {
    std::string shown;
    for (char style : styles)
        shown += style == ErrorLine ? 'E' : static_cast<char>('0' + style);
    return shown;
}
}  // namespace

// A NUL pasted into the text or received from the instrument is one byte of class
// Other; what follows it is scanned as usual, so every byte gets a style.
TEST(TextStyler, NulInsideTheTextIsOneOrdinaryByte) {
    AddKnownCommand("nulVolt");
    std::string styles;
    StyleScriptText(std::string("$a\0nulVolt # x\0", 15), styles);
    EXPECT_EQ(Classes(styles), "440999999901110");
    StyleOutputText(std::string("ok\0!bad\n", 8), styles);
    EXPECT_EQ(Classes(styles), "110EEEE1");
}
