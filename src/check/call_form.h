#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CommandDatabase;

// What an argument of a command stands for, where the reference says so.
enum class ArgumentMarker { None, PhysicalChannel, CalculatedChannel, AnalogInput };

// How a command is called: `cyclecount` bare, `urms(<CC>)` with one channel, and so on.
// `described` is false for a command whose reference gives no readable call: the name is
// known, but nothing about its arguments can be said.
struct CallForm {
    bool described = false;
    bool parentheses = false;
    std::vector<ArgumentMarker> arguments;
};

// Every command of the reference by name.
using CallForms = std::unordered_map<std::string, CallForm>;

// The call form in the first line of a command's syntax text ("<br>" or a line feed
// ends a line): the bare name, or the name, "(", arguments separated by commas, ")".
// A first line that is neither gives an undescribed form.
CallForm ParseCallForm(std::string_view name, std::string_view syntax);

// The numbers a marker admits, both ends included; the marker as the reference writes it.
struct MarkerRange {
    int low = 0;
    int high = 0;
    const char* text = "";
};
std::optional<MarkerRange> RangeOf(ArgumentMarker marker);

// Names and call forms of table `normal`. False (and `forms` untouched) when no database
// is open or the query fails; `error` then says why.
bool ReadCallForms(CommandDatabase& database, CallForms& forms, std::string* error = nullptr);

// Names alone, for a reader that knows no more of the reference (every form undescribed).
CallForms NamesOnly(const std::vector<std::string>& names);
