#include "editor/command_tip.h"

#include "reference/command_database.h"
#include "text/windows1252.h"

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty())
        return;
    std::string result;
    size_t start = 0;
    for (size_t found; (found = text.find(from, start)) != std::string::npos;) {
        result.append(text, start, found - start).append(to);
        start = found + from.size();
    }
    result.append(text, start, std::string::npos);
    text = std::move(result);
}

}  // namespace

std::string CommandTipText(const std::string& brief, const std::string& syntax,
                           const TipTexts& texts) {
    std::string text = brief + "\n" + syntax;
    ReplaceAll(text, "<br>", "\n");
    // A call tip stays short: only the first kind of marker found, in this order,
    // is explained.
    if (text.find("<CC>") != std::string::npos) {
        text += texts.ccExplanation;
    } else if (text.find("<PC>") != std::string::npos) {
        text += texts.pcExplanation;
    } else if (text.find("<AIC>") != std::string::npos) {
        text += texts.aicExplanation;
    }
    ReplaceAll(text, "Example", texts.example);
    return text;
}

std::optional<std::string> LookUpCommandTip(CommandDatabase& database, const char* name,
                                            const TipTexts& texts) {
    if (!database.IsOpen())
        return texts.noInformation;
    QueryResult result(database);
    // %Q quotes the name as an SQL string, so no name can change the statement.
    if (!result.Query("SELECT brief, syntax FROM normal WHERE script == %Q;", name)) {
        return std::nullopt;
    }
    if (result.Rows() != 1 || result.Columns() != 2)
        return std::nullopt;
    QueryResult translated(database);
    const QueryResult* row = &result;
    if (!texts.language.empty() &&
        translated.Query("SELECT brief, syntax FROM translation WHERE script == %Q AND "
                         "language == %Q;",
                         name, texts.language.c_str()) &&
        translated.Rows() == 1 && translated.Columns() == 2 && translated.Cell(0, 0) &&
        *translated.Cell(0, 0)) {
        row = &translated;
    }
    // An older reference may hold 8-bit text of the code page; only its own text is
    // decoded, never the translated lines, which are UTF-8 already.
    const char* brief = row->Cell(0, 0);
    const char* syntax = row->Cell(0, 1);
    return CommandTipText(Utf8OrWindows1252(brief ? brief : ""),
                          Utf8OrWindows1252(syntax ? syntax : ""), texts);
}
