// orvex-link --trace: one file of every byte on every port, each line naming its port, in
// the format of the window's link trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/pseudo_terminal.h"
#include "support/pty_peer.h"
#include "support/test_support.h"

namespace {
const std::string kLink = std::string(ORVEX_PROGRAM_DIR) + "/orvex-link";
}  // namespace

TEST(OrvexLinkTrace, RecordsEveryPortInOneFile) {
    TempDir dir;
    std::filesystem::create_directories(dir.File("ports"));
    ScopedPortDir ports(dir.File("ports"));
    std::filesystem::create_directories(dir.File("locks"));
    ScopedEnv lockDir("ORVEX_LOCK_DIR", dir.File("locks"));
    std::vector<std::unique_ptr<PtyPeer>> peers;
    for (const char* port : {"com1", "com2"}) {
        peers.push_back(std::make_unique<PtyPeer>(ports.Port(port)));
        peers.back()->Answer("*idn?\n", std::string("maker,VARO19,10") + port[3] + ",3.088\n");
    }
    const ProgramRun run = RunProgram(
        {kLink, "--port", "com1", "--port", "com2", "--trace", dir.File("trace.txt"), "identify"});
    EXPECT_EQ(run.status, 0) << run.out << run.err;

    // Per port, what was written and what came back (an answer may arrive in pieces, a
    // line each), escaped as the window shows it.
    std::map<std::string, std::string> written, read;
    std::map<std::string, std::string> firstDirection;
    std::istringstream lines(ReadFileBytes(dir.File("trace.txt")));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string seconds, port, direction;
        words >> seconds >> port >> direction;
        EXPECT_NE(seconds.find('.'), std::string::npos) << line;
        const std::string bytes = line.substr(line.find(" " + direction + " ") + 3);
        (direction == ">" ? written : read)[port] += bytes;
        firstDirection.emplace(port, direction);
    }
    for (const std::string port : {"com1", "com2"}) {
        EXPECT_EQ(firstDirection[port], ">") << "the question comes first";
        EXPECT_EQ(written[port], "*idn?\\n");
        EXPECT_EQ(read[port], "maker,VARO19,10" + port.substr(3) + ",3.088\\n");
    }
}
