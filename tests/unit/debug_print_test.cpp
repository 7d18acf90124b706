#include <gtest/gtest.h>

#include <string>

#include "app/debug_print.h"
#include "app/startup_values.h"

TEST(DebugPrint, WritesOnlyWithDebugOutputAndCutsAt255) {
#ifdef _WIN32
    GTEST_SKIP() << "the trace goes to the system's debug output, which a test cannot read";
#endif
    const std::string longText(300, 'x');
    debugEnabled = false;
    testing::internal::CaptureStderr();
    DebugPrint("quiet %s\n", longText.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    debugEnabled = true;
    testing::internal::CaptureStderr();
    DebugPrint("OnOutBar(%i)\n", 6001);
    DebugPrint("%s\n", longText.c_str());
    debugEnabled = false;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "OnOutBar(6001)\n" + std::string(255, 'x'));
}
