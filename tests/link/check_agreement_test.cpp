// The simulated instrument and the editor's check read scripts by the same rules: for every
// case of the shared table the instrument refuses the script at the place, and with the
// message, where the editor marks its first error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/script_check.h"
#include "simulated_instrument.h"
#include "support/check_cases.h"

TEST(CheckAgreementTest, InstrumentRefusesWhereTheEditorMarks) {
    const CallForms forms =
        NamesOnly(std::vector<std::string>(kCheckCaseCommands.begin(), kCheckCaseCommands.end()));
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(c.name);
        SimulatedInstrument instrument(InstrumentProfile(), kCheckCaseCommands);
        const std::string answer = instrument.Receive(std::string("calc:form \"") + c.script +
                                                      "\"\n*tst? 5;*tst? 4;gtl\n");
        const auto findings = RunScriptCheck(c.script, forms);
        const auto refusal = FirstRefusal(findings);
        if (c.refusedAt < 0) {
            EXPECT_EQ(answer, "-1;\"script ok\"\n");
            EXPECT_FALSE(refusal);
            continue;
        }
        EXPECT_EQ(answer, std::to_string(c.refusedAt) + ";\"" + c.message + "\"\n");
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->begin, static_cast<size_t>(c.refusedAt));
        EXPECT_EQ(FindingText(*refusal), c.message);
    }
}
