// Tries run side by side with a time limit: those that end in time give their results, a
// try caught past the limit is given up and ends on its own.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "link/bounded_tries.h"

TEST(BoundedTries, ResultsInOrderAndALateTryGivenUp) {
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto lateEnded = std::make_shared<std::atomic<bool>>(false);
    const auto start = std::chrono::steady_clock::now();
    const auto results = RunBoundedTries<std::string>(
        4,
        [release, lateEnded](size_t i) {
            if (i == 2) {
                // A driver that hangs until the test lets it go.
                while (!*release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                *lateEnded = true;
            }
            return "port " + std::to_string(i);
        },
        300);
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(results[0], std::string("port 0"));
    EXPECT_EQ(results[1], std::string("port 1"));
    EXPECT_FALSE(results[2].has_value());
    EXPECT_EQ(results[3], std::string("port 3"));
    EXPECT_GE(waited, std::chrono::milliseconds(300));
    EXPECT_LT(waited, std::chrono::seconds(5));
    // The given-up try still ends, after the call has returned.
    *release = true;
    for (int i = 0; i < 400 && !*lateEnded; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(*lateEnded);
}
