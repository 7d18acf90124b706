// orvex-link as a build job runs it: against simulated instruments and scripted peers on
// pseudo-terminals, several ports at once, with the exact bytes each port carried, the
// error line an editor jumps to, the exit statuses and the JSON read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/pty_peer.h"
#include "support/test_support.h"
#include "support/varo_sim_process.h"

namespace {

const std::string kLink = std::string(ORVEX_PROGRAM_DIR) + "/orvex-link";
const std::string kIdn = "*idn?\n";

std::string Describe(const ProgramRun& run) {
    return "status " + std::to_string(run.status) + "\nstdout:\n" + run.out + "stderr:\n" + run.err;
}

std::string SendCommand(const std::string& script) {
    return "calc:form \"" + script + "\"\n*tst? 5;*tst? 4;gtl\n";
}

// One JSON object a line, by port.
std::map<std::string, nlohmann::json> JsonByPort(const std::string& out) {
    std::map<std::string, nlohmann::json> byPort;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const auto json = nlohmann::json::parse(line);
        byPort[json.at("port").get<std::string>()] = json;
    }
    return byPort;
}

class OrvexLink : public ::testing::Test {
  protected:
    OrvexLink() : ports(dir.File("ports")), lockDir("ORVEX_LOCK_DIR", dir.File("locks")) {
        std::filesystem::create_directories(dir.File("ports"));
        std::filesystem::create_directories(dir.File("locks"));
        std::filesystem::create_directories(dir.File("work"));
    }
    ProgramRun Run(std::vector<std::string> args,
                   const std::function<bool()>& interruptWhen = nullptr) {
        args.insert(args.begin(), kLink);
        ProgramStart start;
        start.workDir = dir.File("work");
        return RunProgram(args, start, interruptWhen);
    }
    std::string Work(const std::string& name) const { return dir.File("work/" + name); }

    TempDir dir;
    ScopedPortDir ports;
    ScopedEnv lockDir;
};

}  // namespace

// Three instruments take one script at the same time; the third finds an error, which is
// reported where the file has it: CR LF line ends and a tab are carried back.
TEST_F(OrvexLink, SendsToThreePortsAndPointsAtTheError) {
    const std::string script = "a\r\n\tbb\r\ncc dd\r\n";
    const std::string wire = SendCommand("a\n bb\ncc dd\n");
    WriteFileBytes(Work("x.scp"), script);
    std::vector<std::unique_ptr<PtyPeer>> peers;
    const char* const models[] = {"maker,VARO19,101,3.088\n", "maker,VARO53,102,1.0\n",
                                  "maker,VARO47,103,2.5\n"};
    for (int i = 0; i < 3; ++i) {
        peers.push_back(std::make_unique<PtyPeer>(ports.Port("com" + std::to_string(i + 1))));
        peers.back()->Answer(kIdn, models[i]);
        // Position 9 is the first d of "dd": line 3, column 4.
        peers.back()->Answer("gtl\n", i < 2 ? "-1;\"ok\"\n" : "9;\"Unknown command\"\n");
    }
    const ProgramRun run =
        Run({"--port", "com1", "--port", "com2", "--port", "com3", "send", "x.scp"});
    EXPECT_EQ(run.status, 1) << Describe(run);
    EXPECT_EQ(run.out, "com1: x.scp accepted by VARO19 101 (" + std::to_string(wire.size()) +
                           " bytes sent)\n"
                           "com2: x.scp accepted by VARO53 102 (" +
                           std::to_string(wire.size()) +
                           " bytes sent)\n"
                           "com3: x.scp refused by VARO47 103: error in line 3, column 4\n");
    EXPECT_EQ(run.err, "x.scp:3:4: error: \"Unknown command\"\n")
        << "no progress without a terminal";
    for (auto& peer : peers)
        EXPECT_EQ(peer->Received(), kIdn + wire);
    EXPECT_EQ(ReadFileBytes(Work("x.scp")), script) << "the file is only read";
}

// The simulated instrument's own checker: its position lands on the name it objects to.
TEST_F(OrvexLink, ErrorLineOfTheSimulatedInstrument) {
    VaroSimProcess sim(ports.Port("com1"));
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    WriteFileBytes(Work("bad.scp"), "# measure\r\n\t$u = nosuchcommand(1)\r\n");
    const ProgramRun run = Run({"--port", "com1", "send", "bad.scp"});
    EXPECT_EQ(run.status, 1) << Describe(run);
    EXPECT_EQ(run.err.rfind("bad.scp:2:7: error: ", 0), 0u) << run.err;

    WriteFileBytes(Work("good.scp"), "# measure\n$u = 1\n");
    const ProgramRun good = Run({"--port", "com1", "--quiet", "send", "good.scp"});
    EXPECT_EQ(good.status, 0) << Describe(good);
    EXPECT_EQ(good.out + good.err, "") << "quiet: nothing for a port that did well";
}

// A port that cannot be opened and a silent instrument do not stop the good one.
TEST_F(OrvexLink, FailingPortsAmongAGoodOne) {
    VaroSimProcess good(ports.Port("com1"), {"--model", "VARO53"});
    VaroSimProcess silent(ports.Port("com3"), {"--fault", "silent"});
    ASSERT_TRUE(good.Ready() && silent.Ready());
    std::filesystem::create_symlink(dir.File("unplugged"), ports.Port("com2"));
    WriteFileBytes(Work("x.scp"), "# measure\n$u = 1\n");
    const ProgramRun run =
        Run({"--json", "--port", "com1", "--port", "com2", "--port", "com3", "send", "x.scp"});
    EXPECT_EQ(run.status, 2) << Describe(run);
    const auto results = JsonByPort(run.out);
    ASSERT_EQ(results.size(), 3u) << run.out;
    EXPECT_EQ(results.at("com1")["result"], "done");
    EXPECT_EQ(results.at("com1")["exit"], 0);
    EXPECT_EQ(results.at("com1")["model"], "VARO53");
    EXPECT_EQ(results.at("com2")["result"], "port failed");
    EXPECT_NE(results.at("com2")["problem"].get<std::string>().find("cannot open com2"),
              std::string::npos);
    EXPECT_EQ(results.at("com3")["exit"], 2);
    EXPECT_EQ(results.at("com3")["problem"], "no identification: no answer within 500 ms");
}

// The verdict per port, and the port of orvex.ini when none is named.
TEST_F(OrvexLink, IdentifiesWithTheFirmwareVerdict) {
    VaroSimProcess old(ports.Port("com1"), {"--model", "VARO47", "--firmware", "2.069"});
    VaroSimProcess fine(ports.Port("com5"),
                        {"--model", "VARO53", "--serial", "777", "--firmware", "1"});
    ASSERT_TRUE(old.Ready() && fine.Ready());
    WriteFileBytes(Work("orvex.ini"), "'SERIAL'(port = \"com5\").\n");
    const ProgramRun byDefault = Run({"identify"});
    EXPECT_EQ(byDefault.status, 0) << Describe(byDefault);
    EXPECT_EQ(byDefault.out, "com5: VARO53, serial number 777, firmware 1, accepted\n");
    // Without one in the working directory, the user's own orvex.ini names the port.
    std::filesystem::remove(Work("orvex.ini"));
    ScopedEnv configHome("XDG_CONFIG_HOME", dir.File("config"));
    std::filesystem::create_directories(dir.File("config/orvex"));
    WriteFileBytes(dir.File("config/orvex/orvex.ini"), "'SERIAL'(port = \"com5\").\n");
    const ProgramRun byUsersFile = Run({"identify"});
    EXPECT_EQ(byUsersFile.out, byDefault.out) << Describe(byUsersFile);

    const ProgramRun both = Run({"--port", "com1", "--port", "com5", "--json", "identify"});
    EXPECT_EQ(both.status, 1) << Describe(both);
    const auto results = JsonByPort(both.out);
    ASSERT_EQ(results.size(), 2u) << both.out;
    EXPECT_EQ(results.at("com1")["verdict"], "too old");
    EXPECT_EQ(results.at("com1")["firmware"], "2.069");
    EXPECT_EQ(results.at("com1")["neededFirmware"], "2.070");
    EXPECT_EQ(results.at("com1")["result"], "refused");
    EXPECT_EQ(results.at("com5")["verdict"], "accepted");
    EXPECT_EQ(results.at("com5")["serialNumber"], 777);

    // Without verification an old firmware is reported, not counted as a failure.
    const ProgramRun lenient = Run({"--port", "com1", "--no-verify", "identify"});
    EXPECT_EQ(lenient.status, 0) << Describe(lenient);
    EXPECT_EQ(lenient.out,
              "com1: VARO47, serial number 12345, firmware 2.069, too old (2.070 or "
              "newer is needed)\n");
}

TEST_F(OrvexLink, ReceivesEachPortIntoItsOwnFile) {
    PtyPeer one(ports.Port("com1"));
    PtyPeer two(ports.Port("com2"));
    one.Answer(kIdn, "m,VARO19,1,3.1\n");
    one.Answer("calc:form?\n", "\"# one\r\n$u = 1\r\n\"\n");
    two.Answer(kIdn, "m,VARO19,2,3.1\n");
    two.Answer("calc:form?\n", "\"# two\n\"\n");
    const ProgramRun run = Run({"--port", "com1", "--port", "com2", "receive", "{port}.scp"});
    EXPECT_EQ(run.status, 0) << Describe(run);
    EXPECT_EQ(ReadFileBytes(Work("com1.scp")), "#\tone\r\n$u\t=\t1\r\n");
    EXPECT_EQ(ReadFileBytes(Work("com2.scp")), "#\ttwo\n");
    for (PtyPeer* peer : {&one, &two}) {
        ASSERT_TRUE(peer->WaitForBytes(kIdn.size() + 15, 2000));
        EXPECT_EQ(peer->Received(), kIdn + "calc:form?\ngtl\n");
    }
    EXPECT_NE(run.out.find("com2: stored script of VARO19 2 written to com2.scp"),
              std::string::npos)
        << run.out;

    // Without verification nothing but the fetch goes on the line; a broken answer
    // leaves the file alone.
    PtyPeer three(ports.Port("com3"));
    three.Answer("calc:form?\n", "\"a\"b\"\n");
    WriteFileBytes(Work("kept.scp"), "kept");
    const ProgramRun broken = Run({"--port", "com3", "--no-verify", "receive", "kept.scp"});
    EXPECT_EQ(broken.status, 2) << Describe(broken);
    EXPECT_EQ(ReadFileBytes(Work("kept.scp")), "kept");
    ASSERT_TRUE(three.WaitForBytes(15, 2000));
    EXPECT_EQ(three.Received(), "calc:form?\ngtl\n");
}

// True from `ms` milliseconds after it is made. (The peers' records cannot be asked while
// they answer.)
std::function<bool()> After(int ms) {
    const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    return [due] { return std::chrono::steady_clock::now() >= due; };
}

// Ctrl-C stops a receive and hands the instrument back; a send it lets finish.
TEST_F(OrvexLink, CtrlCStopsAReceiveButNotASend) {
    PtyPeer peer(ports.Port("com1"));
    peer.Answer("calc:form?\n", "\"" + std::string(3000, 'x') + "\"\n", 0, 1000);
    const ProgramRun receive =
        Run({"--port", "com1", "--no-verify", "receive", "r.scp"}, After(500));
    EXPECT_EQ(receive.status, 2) << Describe(receive);
    EXPECT_EQ(receive.out, "com1: receive cancelled\n");
    EXPECT_NE(receive.err.find("interrupted"), std::string::npos) << receive.err;
    EXPECT_FALSE(std::filesystem::exists(Work("r.scp")));
    // The peer reads again once its answer is out.
    EXPECT_TRUE(peer.WaitForBytes(15, 5000));
    EXPECT_EQ(peer.Received(), "calc:form?\ngtl\n");

    PtyPeer slow(ports.Port("com2"));
    slow.ReadAt(4000);  // about a second for the script
    const std::string script = std::string(3000, 'y') + "\n";
    WriteFileBytes(Work("s.scp"), script);
    slow.Answer("gtl\n", "-1;\"\"\n");
    const ProgramRun send = Run({"--port", "com2", "--no-verify", "send", "s.scp"}, After(300));
    EXPECT_EQ(send.status, 0) << Describe(send);
    EXPECT_NE(send.err.find("interrupted"), std::string::npos) << send.err;
    EXPECT_EQ(slow.Received(), SendCommand(script));
}

TEST_F(OrvexLink, PortsFreeAndInUse) {
    VaroSimProcess free(ports.Port("com1"));
    PseudoTerminal held;
    held.LinkAs(ports.Port("com2"));
    const int fd = open(held.DevicePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    ASSERT_TRUE(free.Ready());
    const ProgramRun run = Run({"--json", "ports"});
    close(fd);
    EXPECT_EQ(run.status, 0) << Describe(run);
    const auto found = JsonByPort(run.out);
    ASSERT_TRUE(found.count("com1") && found.count("com2")) << run.out;
    EXPECT_EQ(found.at("com1")["state"], "free");
    EXPECT_EQ(found.at("com2")["state"], "in use");
    EXPECT_EQ(found.at("com2")["device"], ports.Port("com2"));
}

TEST_F(OrvexLink, ExitStatusesOfMistakes) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;
    } cases[] = {
        {{}, 64, "no command given"},
        {{"--speed", "9600", "identify"}, 64, "unknown option --speed"},
        {{"--port", "com1", "--port", "com2", "receive", "x.scp"}, 64, "must hold {port}"},
        {{"send", "missing.scp"}, 2, "cannot send missing.scp"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << Describe(run);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("usage:") != std::string::npos, c.status == 64) << run.err;
        EXPECT_EQ(run.out, "");
    }
    const ProgramRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: orvex-link", 0), 0u);
}

// A build server has no desktop: the program must not need the toolkit's libraries.
TEST_F(OrvexLink, NeedsNoToolkit) {
    const ProgramRun libraries = RunProgram({"ldd", kLink});
    ASSERT_EQ(libraries.status, 0) << Describe(libraries);
    EXPECT_EQ(libraries.out.find("libwx"), std::string::npos) << libraries.out;
    EXPECT_EQ(libraries.out.find("libgtk"), std::string::npos) << libraries.out;
}

// A double quote would end the instrument's form early and a NUL its text, and a UTF-16
// file is every other byte a NUL: none of it reaches the port, and the file's place is
// named as the editor counts it.
TEST_F(OrvexLink, RefusesScriptsThatCannotArriveWhole) {
    using namespace std::string_literals;
    PtyPeer peer(ports.Port("com1"));
    const struct {
        std::string bytes;
        std::string error;
    } cases[] = {
        {"# mode \"fast\"\r\n*idn?\r\n",
         "x.scp:1:8: error: a double quote cannot be sent: the instrument would take it for "
         "the end of the script and run the rest as commands\n"},
        {"$u = 1\n\xE4\0rest\n"s,
         "x.scp:2:2: error: a NUL byte cannot be sent: the instrument would cut the script "
         "off there\n"},
        {"\xFF\xFE$\0u\0\n\0"s, "x.scp:1:1: error: saved as UTF-16: save it as plain text\n"},
    };
    for (const auto& c : cases) {
        WriteFileBytes(Work("x.scp"), c.bytes);
        const ProgramRun run = Run({"--port", "com1", "send", "x.scp"});
        EXPECT_EQ(run.status, 1) << Describe(run);
        EXPECT_EQ(run.err, c.error);
        EXPECT_EQ(run.out, "");
    }
    const ProgramRun json = Run({"--json", "--port", "com1", "send", "x.scp"});
    EXPECT_EQ(json.status, 1) << Describe(json);
    const auto result = JsonByPort(json.out).at("com1");
    EXPECT_EQ(result["result"], "script error");
    EXPECT_EQ(result["error"]["line"], 1);
    EXPECT_EQ(result["error"]["column"], 1);

    // A script that cannot be read is an object of its own too.
    const ProgramRun missing = Run({"--json", "--port", "com1", "send", "missing.scp"});
    EXPECT_EQ(missing.status, 2) << Describe(missing);
    const auto unread = JsonByPort(missing.out).at("com1");
    EXPECT_EQ(unread["result"], "port failed");
    EXPECT_NE(unread["problem"].get<std::string>().find("cannot send missing.scp"),
              std::string::npos);
    EXPECT_EQ(peer.Received(), "") << "nothing went to the port, not even the identification";
}

// A verdict that comes after its send gave up must not be left for the next run, which
// cannot know of it: the run that gave up waits for it and drops it, and the next run,
// started at once and without the identification, reports its own script's error.
TEST_F(OrvexLink, LateVerdictIsNotLeftForTheNextRun) {
    VaroSimProcess sim(ports.Port("com1"), {"--fault", "late", "--delay", "1500"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    WriteFileBytes(Work("good.scp"), "beep(1)\n");
    const ProgramRun first = Run({"--port", "com1", "--no-verify", "send", "good.scp"});
    EXPECT_EQ(first.status, 2) << Describe(first);
    EXPECT_EQ(first.out, "com1: no answer within 1016 ms\n");
    EXPECT_EQ(first.err,
              "orvex-link: com1: a late answer came after the wait and was dropped (15 bytes)\n");

    WriteFileBytes(Work("bad.scp"), "beep(1)\nfoo(2)\n# " + std::string(600, 'x') + "\n");
    const ProgramRun second = Run({"--port", "com1", "--no-verify", "send", "bad.scp"});
    EXPECT_EQ(second.status, 1) << Describe(second);
    EXPECT_EQ(second.err, "bad.scp:2:1: error: \"unknown command foo\"\n");
}

// A receive killed halfway leaves the instrument sending the rest of its script; the next
// run's identification lets it pass instead of failing on it.
TEST_F(OrvexLink, IdentifiesAfterAKilledReceive) {
    VaroSimProcess sim(ports.Port("com1"), {"--baud", "115200"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    std::string script;
    for (int line = 0; script.size() < 40 * 1024; ++line)
        script += "beep(" + std::to_string(line) + ")\n";
    WriteFileBytes(Work("long.scp"), script);
    const ProgramRun stored = Run({"--port", "com1", "--no-verify", "send", "long.scp"});
    ASSERT_EQ(stored.status, 0) << Describe(stored);

    ProgramStart start;
    start.workDir = dir.File("work");
    RunProgram({"timeout", "-s", "KILL", "0.5", kLink, "--port", "com1", "--no-verify", "receive",
                "r.scp"},
               start);
    const ProgramRun identify = Run({"--port", "com1", "identify"});
    EXPECT_EQ(identify.status, 0) << Describe(identify);
    EXPECT_EQ(identify.out, "com1: VARO19, serial number 12345, firmware 3.088, accepted\n");
    EXPECT_NE(identify.err.find("bytes left over from an earlier exchange"), std::string::npos)
        << identify.err;
}

// An instrument that stops reading: the send ends within seconds and says how much of the
// script went out.
TEST_F(OrvexLink, SendToAnInstrumentThatStoppedReading) {
    VaroSimProcess sim(ports.Port("com1"), {"--fault", "deaf"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    WriteFileBytes(Work("big.scp"), std::string(256 * 1024, 'x') + "\n");
    const ProgramRun run = Run({"--port", "com1", "--no-verify", "send", "big.scp"});
    EXPECT_EQ(run.status, 2) << Describe(run);
    const std::string total = std::to_string(256 * 1024 + 1 + 33);
    EXPECT_NE(run.out.find(" of " + total + " bytes went out: the line stopped taking them"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.rfind("com1: only ", 0), 0u) << run.out;
}

// --quiet leaves out every port that did well, an identification's too; names from outside
// reach the terminal with their control characters escaped.
TEST_F(OrvexLink, QuietAndEscapedNames) {
    VaroSimProcess sim(ports.Port("com1"));
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    const ProgramRun quiet = Run({"--quiet", "--port", "com1", "identify"});
    EXPECT_EQ(quiet.status, 0) << Describe(quiet);
    EXPECT_EQ(quiet.out, "");

    const ProgramRun odd = Run({"--port", "com1\x1b[2J", "identify"});
    EXPECT_EQ(odd.status, 2) << Describe(odd);
    EXPECT_EQ(odd.out.rfind("com1\\x1B[2J: cannot open", 0), 0u) << odd.out;
    EXPECT_EQ(odd.out.find('\x1b'), std::string::npos);
}
