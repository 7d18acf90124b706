// orvex-link sending one script to one simulated instrument and to three at once: each
// port has its own thread and device, so three should take about the time of one. The
// simulators pace their lines at 38400 baud; floor_ms is the bytes' own time on a line
// (10 bits a byte), the least any send can take.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "support/varo_sim_process.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kLineRate = 38400 / 10.0;  // bytes per second

std::string MakeFolder() {
    char path[] = "/tmp/orvex-link-bench.XXXXXX";
    return mkdtemp(path) ? path : "/tmp";
}

// Runs orvex-link with its output thrown away; its exit status, or -1.
int RunLink(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {std::string(ORVEX_PROGRAM_DIR) + "/orvex-link", "--quiet"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void SendToPorts(benchmark::State& state) {
    const int ports = static_cast<int>(state.range(0));
    const std::string folder = MakeFolder();
    setenv("ORVEX_PORT_DIR", folder.c_str(), 1);
    std::vector<std::unique_ptr<VaroSimProcess>> sims;
    std::vector<std::string> args;
    for (int i = 1; i <= ports; ++i) {
        const std::string name = "com" + std::to_string(i);
        sims.push_back(std::make_unique<VaroSimProcess>(folder + "/" + name));
        if (!sims.back()->Ready()) {
            state.SkipWithError("no simulated instrument");
            return;
        }
        args.insert(args.end(), {"--port", name});
    }
    std::string script;
    for (int i = 0; script.size() < 8 * 1024; ++i)
        script += "$v = urms(1) + " + std::to_string(i % 1000) + "\n";
    const std::string file = folder + "/bench.scp";
    std::ofstream(file, std::ios::binary) << script;
    args.insert(args.end(), {"send", file});

    for (auto _ : state) {
        if (RunLink(args) != 0)
            state.SkipWithError("the send failed");
    }
    // The send command on each line: calc:form "<script>" and the line that ends it.
    const double bytes = 11.0 + static_cast<double>(script.size()) + 22.0;
    state.counters["bytes"] = bytes;
    state.counters["floor_ms"] = 1000.0 * bytes / kLineRate;
    sims.clear();
    for (int i = 1; i <= ports; ++i)
        std::remove((folder + "/com" + std::to_string(i)).c_str());
    std::remove(file.c_str());
    rmdir(folder.c_str());
}
BENCHMARK(SendToPorts)->Arg(1)->Arg(3)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
