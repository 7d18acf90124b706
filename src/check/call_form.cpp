/*
 * Turns the reference's syntax texts into call forms. ParseCallForm reads the first line of one
 * text and splits the part in parentheses on commas, giving each argument a marker. RangeOf maps a
 * marker to the numbers the instrument has. ReadCallForms runs the parser over every row of the
 * reference table. NamesOnly builds forms that say only that a name exists.
 */
#include "check/call_form.h"

#include "reference/command_database.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    const char* const blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    // A non-blank byte exists here, so find_last_not_of succeeds. For "  ab " first is 2 and last
    // is 3, giving length 2.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view FirstLine(std::string_view syntax) {
    // Whichever line ending comes first bounds the line. With neither, both finds give npos and
    // substr keeps the whole text.
    return syntax.substr(0, std::min(syntax.find("<br>"), syntax.find('\n')));
}

ArgumentMarker MarkerOf(std::string_view argument) {
    if (argument == "<PC>")
        return ArgumentMarker::PhysicalChannel;
    if (argument == "<CC>")
        return ArgumentMarker::CalculatedChannel;
    if (argument == "<AIC>")
        return ArgumentMarker::AnalogInput;
    return ArgumentMarker::None;
}

}  // namespace

CallForm ParseCallForm(std::string_view name, std::string_view syntax) {
    CallForm form;
    const std::string_view line = Trimmed(FirstLine(syntax));
    // A bare name as the whole first line is a described form with no parentheses and no
    // arguments.
    if (line == name) {
        form.described = true;
        return form;
    }
    // The line must be the name, "(", anything, ")", so it is at least two bytes longer than the
    // name. With name "urms", "urms(<CC>)" passes, while "urmsx(1)" fails at the "(" test.
    if (line.size() < name.size() + 2 || line.substr(0, name.size()) != name ||
        line[name.size()] != '(' || line.back() != ')')
        return form;
    // Strips the name and both parentheses: "urms(<CC>)" leaves "<CC>".
    std::string_view inside = line.substr(name.size() + 1, line.size() - name.size() - 2);
    if (inside.find_first_of("()") != std::string_view::npos)
        return form;  // a nested call is an example, not a form
    form.described = true;
    form.parentheses = true;
    // Blank text between the parentheses means a call with no arguments, not one empty argument.
    if (Trimmed(inside).empty())
        return form;
    // Each comma-separated piece becomes one marker, and unknown text gives None: "a, <PC>" yields
    // None, then PhysicalChannel. The last piece is taken when find returns npos, since substr(0,
    // npos) runs to the end.
    while (true) {
        const size_t comma = inside.find(',');
        form.arguments.push_back(MarkerOf(Trimmed(inside.substr(0, comma))));
        if (comma == std::string_view::npos)
            break;
        inside.remove_prefix(comma + 1);
    }
    return form;
}

std::optional<MarkerRange> RangeOf(ArgumentMarker marker) {
    // The instrument's inputs: four measuring channels, a fifth calculated sum channel,
    // four analog inputs.
    switch (marker) {
        case ArgumentMarker::PhysicalChannel:
            return MarkerRange{1, 4, "<PC>"};
        case ArgumentMarker::CalculatedChannel:
            return MarkerRange{1, 5, "<CC>"};
        case ArgumentMarker::AnalogInput:
            return MarkerRange{1, 4, "<AIC>"};
        case ArgumentMarker::None:
            break;
    }
    return std::nullopt;
}

bool ReadCallForms(CommandDatabase& database, CallForms& forms, std::string* error) {
    QueryResult result(database);
    if (!result.Query("SELECT script, syntax FROM normal;")) {
        if (error)
            *error = result.Error();
        return false;
    }
    CallForms read;
    for (int row = 0; row < result.Rows(); ++row) {
        const char* name = result.Cell(row, 0);
        // Rows without a name are skipped. A null syntax is parsed as empty text, which gives an
        // undescribed form.
        if (!name || !*name)
            continue;
        const char* syntax = result.Cell(row, 1);
        // emplace keeps the first row of a name that appears twice.
        read.emplace(name, ParseCallForm(name, syntax ? syntax : ""));
    }
    // The separate map replaces the caller's forms whole instead of merging into them.
    forms = std::move(read);
    return true;
}

CallForms NamesOnly(const std::vector<std::string>& names) {
    CallForms forms;
    // A default form is undescribed, so the checker only reports names missing from this list.
    for (const std::string& name : names)
        forms.emplace(name, CallForm{});
    return forms;
}
