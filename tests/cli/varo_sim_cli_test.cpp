// varo-sim as a user starts it: mistakes in its command line end it with a clear message
// instead of a simulator that answers wrongly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/test_support.h"

namespace {

// The simulator is run by its full path under the program directory.
const std::string kSim = std::string(ORVEX_PROGRAM_DIR) + "/varo-sim";

}  // namespace

// A command-line mistake exits with 2, and a file or link that cannot be used exits with 1. Each
// case needs only its message somewhere in stderr.
TEST(VaroSimCommandLine, RefusesWhatItCannotDo) {
    TempDir dir;
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{"--fault", "sometimes"}, 2, "unknown fault sometimes"},
        {{"--baud", "fast"}, 2, "bad --baud fast"},
        {{"--model"}, 2, "--model needs a value"},
        {{"--colour", "red"}, 2, "unknown option --colour"},
        {{"--commands", dir.File("none.db")}, 1, "cannot read the command reference"},
        {{"--link", dir.File("no/such/folder/com1")}, 1, "cannot link"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv = {kSim};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const ProgramRun run = RunProgram(argv);
        // Every case has at least one argument, so c.args[0] is always valid and names the failing
        // case.
        EXPECT_EQ(run.status, c.status) << c.args[0];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // --help succeeds, and its text on stdout must mention the --fault option.
    const ProgramRun help = RunProgram({kSim, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--fault"), std::string::npos);
}
