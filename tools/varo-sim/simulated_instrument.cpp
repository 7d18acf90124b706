/*
 * Emulates the instrument's side of the byte protocol: Receive appends bytes to a pending buffer
 * and drains it with TakeOne until only an incomplete piece remains. TakeOne either hands a
 * complete command line to RunLine or, after a calc:form opening quote, collects the script body
 * into the stored script that *tst? and calc:form? use.
 */
#include "simulated_instrument.h"

#include <algorithm>
#include <cctype>

#include "script_checker.h"

namespace {

constexpr std::string_view kForm = "calc:form";

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// How far `text` goes as the start of `calc:form "`: the length up to and including the
// quote when complete, 0 when it cannot become one, npos when more must come to tell.
size_t FormStart(std::string_view text) {
    // For "CALC:FO" seven bytes match case-insensitively and npos asks for more; for "calc:form
    // \"x" two spaces are skipped and 12 is returned.
    const size_t n = std::min(text.size(), kForm.size());
    if (Lower(text.substr(0, n)) != kForm.substr(0, n))
        return 0;
    size_t i = n;
    if (n < kForm.size())
        return std::string_view::npos;
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i == text.size())
        return std::string_view::npos;
    return text[i] == '"' ? i + 1 : 0;
}

}  // namespace

SimulatedInstrument::SimulatedInstrument(InstrumentProfile profile_,
                                         std::unordered_set<std::string> commands_)
    : profile(std::move(profile_)), commands(std::move(commands_)) {}

std::string SimulatedInstrument::Receive(std::string_view bytes) {
    pending.append(bytes.data(), bytes.size());
    std::string answer;
    // Leftover partial input stays in pending for the next call.
    while (TakeOne(answer)) {
    }
    return answer;
}

bool SimulatedInstrument::TakeOne(std::string& answer) {
    if (inScript) {
        // The script ends at the first double quote, so a stored script never contains one.
        const size_t quote = pending.find('"');
        if (quote == std::string::npos)
            return false;
        // The line the closing quote ends belongs to the form command.
        const size_t lineEnd = pending.find('\n', quote);
        // Text after the closing quote on its line is dropped with that line.
        if (lineEnd == std::string::npos)
            return false;
        stored = pending.substr(0, quote);
        pending.erase(0, lineEnd + 1);
        inScript = false;
        return true;
    }
    const size_t start = pending.find_first_not_of(" \r\n");
    // When only whitespace is left, npos is clamped to the size and everything is erased.
    pending.erase(0, std::min(start, pending.size()));
    if (pending.empty())
        return false;
    const size_t form = FormStart(pending);
    // A prefix such as "cal" could still become calc:form, so it is not yet run as a line.
    if (form == std::string_view::npos)
        return false;
    if (form > 0) {
        pending.erase(0, form);
        inScript = true;
        return true;
    }
    const size_t lineEnd = pending.find('\n');
    if (lineEnd == std::string::npos)
        return false;
    const std::string line = pending.substr(0, lineEnd);
    pending.erase(0, lineEnd + 1);
    RunLine(line, answer);
    return true;
}

void SimulatedInstrument::RunLine(std::string_view line, std::string& answer) {
    bool tested = false;
    while (!line.empty()) {
        // Without a semicolon the rest is one command; the min on the next line keeps semicolon +
        // 1 within the view.
        const size_t semicolon = std::min(line.find(';'), line.size());
        const std::string command = Lower(Trim(line.substr(0, semicolon)));
        line.remove_prefix(std::min(semicolon + 1, line.size()));
        if (command == "*idn?") {
            answer += profile.maker + "," + profile.model + "," + profile.serial + "," +
                      profile.firmware + "\n";
        } else if (command == "calc:form?") {
            answer += "\"" + stored + "\"\n";
        } else if (command.rfind("*tst?", 0) == 0 && !tested) {
            tested = true;
            const ScriptFault fault = CheckScript(stored, commands);
            if (fault.found)
                answer += std::to_string(fault.position) + ";\"" + fault.message + "\"\n";
            else
                answer += "-1;\"script ok\"\n";
        }
    }
}
