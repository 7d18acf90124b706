/*
 * Builds call forms from the command names, runs the script check, and reports the first refusal's
 * begin offset and text, or an empty fault.
 */
#include "script_checker.h"

#include <vector>

#include "check/script_check.h"

ScriptFault CheckScript(std::string_view script, const std::unordered_set<std::string>& commands) {
    const CallForms forms = NamesOnly(std::vector<std::string>(commands.begin(), commands.end()));
    const auto refusal = FirstRefusal(RunScriptCheck(script, forms));
    if (!refusal)
        return {};
    return ScriptFault{true, refusal->begin, FindingText(*refusal)};
}
