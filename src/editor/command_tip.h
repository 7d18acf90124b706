#pragma once

#include <optional>
#include <string>

class CommandDatabase;

// What a tip needs of the user's language: its fixed texts, whose defaults are the
// English catalog keys, and the language's code for the command descriptions.
struct TipTexts {
    std::string noInformation = "No information!";
    std::string ccExplanation = "\n<CC> is calculated channel number!";
    std::string pcExplanation = "\n<PC> is physical channel number!";
    std::string aicExplanation = "\n<AIC> is Analog input number!";
    std::string example = "Example";
    // Two lower-case letters ("de"): the reference's description of the command in that
    // language is shown where it has one. Empty: always the reference's own text.
    std::string language;
};

// The tip for a command's database row: the brief line, a line feed and the syntax,
// with "<br>" turned into line feeds, at most one explanation of a channel marker
// added, and "Example" put into the user's language.
std::string CommandTipText(const std::string& brief, const std::string& syntax,
                           const TipTexts& texts);

// Looks `name` up in table `normal`; the tip is UTF-8 even where the database holds
// 8-bit text of the code page. With no database open the tip says that there is
// no information; nothing (no tip at all) when the query fails or does not find
// exactly one row. The description and syntax come from the table `translation` instead
// when it holds one row for the name in `texts.language` with a description; a
// reference without that table or row gives the English text.
std::optional<std::string> LookUpCommandTip(CommandDatabase& database, const char* name,
                                            const TipTexts& texts);
