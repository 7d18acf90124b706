#include <gtest/gtest.h>
#include <wx/intl.h>

#include <cstdlib>
#include <string>

#include "startup/language_choice.h"

TEST(LanguageChoice, LanguageAndHelpBook) {
    EXPECT_EQ(LanguageForChoice(1), wxLANGUAGE_ENGLISH);
    EXPECT_EQ(LanguageForChoice(2), wxLANGUAGE_GERMAN);
    EXPECT_EQ(LanguageForChoice(0), wxLocale::GetSystemLanguage());
    EXPECT_EQ(LanguageForChoice(7), wxLocale::GetSystemLanguage());
    EXPECT_EQ(HelpBookName("de_DE"), "orvex_help_de.zip");
    for (const char* other : {"de_AT", "de_CH", "en_GB", "", "de"})
        EXPECT_EQ(HelpBookName(other), "orvex_help_en.zip") << other;
}

#ifndef _WIN32  // Windows names the user's language in its settings, not in variables
// A locale the system never generated is still the user's language.
TEST(LanguageChoice, SystemLanguageFromTheEnvironment) {
    const char* previous = std::getenv("LC_ALL");
    const std::string saved = previous ? previous : "";
    const struct {
        const char* value;
        int language;
    } cases[] = {
        {"de_AT.UTF-8", wxLANGUAGE_GERMAN_AUSTRIAN},
        {"de_CH@euro", wxLANGUAGE_GERMAN_SWISS},
        {"xx_YY.UTF-8", wxLANGUAGE_ENGLISH},  // no such language: untranslated
    };
    for (const auto& c : cases) {
        setenv("LC_ALL", c.value, 1);
        EXPECT_EQ(LanguageForChoice(0), c.language) << c.value;
    }
    if (previous)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}
#endif
