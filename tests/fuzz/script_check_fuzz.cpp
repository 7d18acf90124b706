// libFuzzer target: any bytes through the script check; every finding must lie inside the
// script, in order, with a message, and the refusal must be one of the errors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "check/script_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CallForms forms = [] {
        CallForms made;
        made.emplace("urms", ParseCallForm("urms", "urms(<CC>)"));
        made.emplace("irng", ParseCallForm("irng", "irng(<PC>, range)"));
        made.emplace("ain", ParseCallForm("ain", "ain(<AIC>)"));
        made.emplace("clock", ParseCallForm("clock", "clock"));
        made.emplace("odd", ParseCallForm("odd", "odd(("));
        return made;
    }();
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const auto findings = RunScriptCheck(script, forms);
    size_t previous = 0;
    for (const Finding& finding : findings) {
        if (finding.begin >= finding.end || finding.end > size || finding.begin < previous)
            std::abort();
        if (FindingText(finding).empty())
            std::abort();
        previous = finding.begin;
    }
    const auto refusal = FirstRefusal(findings);
    if (refusal.has_value() != (CountFindings(findings).errors > 0))
        std::abort();
    if (refusal && SeverityOf(refusal->kind) != Severity::Error)
        std::abort();
    return 0;
}
