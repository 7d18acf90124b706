/*
 * DebugPrint must write to standard error only when its first argument is true, and must cut a
 * formatted line to 255 characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/debug_print.h"

TEST(DebugPrint, WritesOnlyWithDebugOutputAndCutsAt255) {
#ifdef _WIN32
    GTEST_SKIP() << "the trace goes to the system's debug output, which a test cannot read";
#endif
    const std::string longText(300, 'x');
    testing::internal::CaptureStderr();
    DebugPrint(false, "quiet %s\n", longText.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStderr();
    DebugPrint(true, "OnOutBar(%i)\n", 6001);
    DebugPrint(true, "%s\n", longText.c_str());
    // The 300-x line comes out as 255 x's with no newline, so the cut also drops the format's
    // trailing newline.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "OnOutBar(6001)\n" + std::string(255, 'x'));
}
