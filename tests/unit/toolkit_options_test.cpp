#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/toolkit_options.h"

namespace {

std::vector<std::string> Remaining(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (auto& w : words)
        argv.push_back(w.data());
    std::vector<std::string> left;
    for (char* word : WithoutToolkitOptions(static_cast<int>(argv.size()), argv.data()))
        left.emplace_back(word);
    return left;
}

}  // namespace

// The window system's options never reach our scanner, so "--display" cannot switch on
// "-d" and its value cannot be taken for the script to open.
TEST(ToolkitOptions, AreLeftOutOfOurCommandLine) {
    const struct {
        std::vector<std::string> args, left;
    } cases[] = {
        {{"orvex", "-c", "a.scp"}, {"orvex", "-c", "a.scp"}},
        {{"orvex", "--display", ":1", "-c", "a.scp"}, {"orvex", "-c", "a.scp"}},
        {{"orvex", "--display=:1", "a.scp"}, {"orvex", "a.scp"}},
        {{"orvex", "--g-fatal-warnings", "a.scp"}, {"orvex", "a.scp"}},
        {{"orvex", "-d", "--name", "x", "--class=Y", "--sync"}, {"orvex", "-d"}},
        // A value-taking option at the very end takes only itself.
        {{"orvex", "-c", "--display"}, {"orvex", "-c"}},
        // Names that only begin like a toolkit option, and anything after "--", stay.
        {{"orvex", "--displayx", "--sync=1"}, {"orvex", "--displayx", "--sync=1"}},
        {{"orvex", "--", "--display", ":1"}, {"orvex", "--", "--display", ":1"}},
        // The program's own name is never taken as an option.
        {{"--display"}, {"--display"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Remaining(c.args), c.left)
            << c.args.size() << " words, first " << c.args[1 % c.args.size()];
}
