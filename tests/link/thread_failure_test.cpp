// The failure a serial back end keeps for the thread that met it.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "link/thread_failure.h"

TEST(ThreadFailure, KeepsEveryFieldAndCutsALongTextAtAWholeCharacter) {
    const DeviceFailure inUse{true, false, true, "in use by pid 4711 (minicom)", true};
    KeepThreadFailure(inUse);
    const DeviceFailure kept = ThreadFailure();
    EXPECT_TRUE(kept.failed);
    EXPECT_FALSE(kept.hungUp);
    EXPECT_TRUE(kept.accessDenied);
    EXPECT_TRUE(kept.inUse);
    EXPECT_EQ(kept.text, inUse.text);

    KeepThreadFailure(DeviceFailure{true, true, false, "", false});
    EXPECT_TRUE(ThreadFailure().hungUp);
    EXPECT_FALSE(ThreadFailure().inUse);
    EXPECT_EQ(ThreadFailure().text, "");

    // Two-byte characters across the limit: the cut falls before the one it would split.
    std::string umlauts;
    for (int i = 0; i < 800; ++i)
        umlauts += "\xc3\xbc";
    KeepThreadFailure(DeviceFailure{true, false, false, umlauts, false});
    const std::string cut = ThreadFailure().text;
    EXPECT_EQ(cut.size(), 1022u);
    EXPECT_EQ(cut, umlauts.substr(0, cut.size()));
}

// Each search try runs on a thread that ends with its try; ending must leave the heap
// sound (the Windows build runs this under Wine's heap checks as well) and no thread may
// see another's failure.
TEST(ThreadFailure, EachThreadKeepsItsOwnAndEndsCleanly) {
    KeepThreadFailure(DeviceFailure{true, false, false, "this thread's own", false});
    for (int round = 0; round < 20; ++round) {
        std::vector<std::thread> threads;
        std::vector<std::string> seen(8);
        for (size_t i = 0; i < seen.size(); ++i)
            threads.emplace_back([&seen, i] {
                const std::string text = "the port com" + std::to_string(i + 1) +
                                         " could not be opened: a text beyond any short buffer";
                KeepThreadFailure(DeviceFailure{true, false, false, text, false});
                seen[i] = ThreadFailure().text;
            });
        for (std::thread& thread : threads)
            thread.join();
        for (size_t i = 0; i < seen.size(); ++i)
            EXPECT_EQ(seen[i].substr(0, 13), "the port com" + std::to_string(i + 1)) << i;
    }
    EXPECT_EQ(ThreadFailure().text, "this thread's own");
}
