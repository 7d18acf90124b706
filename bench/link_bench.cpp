// The instrument link against the simulated instrument on a pseudo-terminal: how soon an
// answer is read, how often a waiting timer wakes, and how close a long transfer comes to
// the line rate. The simulator paces both directions at 38400 baud (3,840 bytes/s).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "link/instrument_identity.h"
#include "link/reply_reader.h"
#include "link/script_exchange.h"
#include "link/script_send.h"
#include "link/serial_port.h"
#include "link/timeout_timer.h"
#include "support/varo_sim_process.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kLineRate = 38400 / 10.0;  // bytes per second

// A simulator linked as com1 in a private folder, and the port open on it.
struct Line {
    Line() : folder(MakeFolder()), sim(folder + "/com1") {
        setenv("ORVEX_PORT_DIR", folder.c_str(), 1);
        SerialParams params;
        params.baud = 38400;
        open = sim.Ready() && port.Open("com1", &params) == 0;
    }
    ~Line() {
        port.Close();
        std::remove((folder + "/com1").c_str());
        rmdir(folder.c_str());
    }
    static std::string MakeFolder() {
        char path[] = "/tmp/orvex-bench.XXXXXX";
        return mkdtemp(path) ? path : "/tmp";
    }
    std::string folder;
    VaroSimProcess sim;
    SerialPort port;
    bool open = false;
};

void IdentifyRoundTrip(benchmark::State& state) {
    Line line;
    if (!line.open) {
        state.SkipWithError("no simulated instrument");
        return;
    }
    std::vector<double> ms;
    size_t floorBytes = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        line.port.Write(kIdentityQuery.data(), static_cast<int>(kIdentityQuery.size()));
        const ReplyLine reply = ReadReplyLine(line.port, '\n', 500);
        ms.push_back(Seconds(Clock::now() - start) * 1000);
        InstrumentIdentity identity;
        if (!ParseIdentityReply(reply.bytes, identity))
            state.SkipWithError("no identification");
        floorBytes = kIdentityQuery.size() + reply.bytes.size() + 1;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    // The bytes' own time on the line: the query out, the answer and its line feed back.
    state.counters["floor_ms"] = 1000.0 * static_cast<double>(floorBytes) / kLineRate;
}
BENCHMARK(IdentifyRoundTrip)->Iterations(50)->Unit(benchmark::kMillisecond);

long VoluntarySwitches() {
    std::ifstream status("/proc/thread-self/status");
    std::string key;
    long value = -1;
    while (status >> key) {
        if (key == "voluntary_ctxt_switches:") {
            status >> value;
            break;
        }
    }
    return value;
}

std::atomic<long> workerSwitches{0};
void CountWorkerSwitches(void*) {
    workerSwitches = VoluntarySwitches();
}

// How often the worker of a one-second timer is woken while it waits: read on the worker
// itself, at expiry.
void TimerWakeups(benchmark::State& state) {
    long total = 0;
    for (auto _ : state) {
        std::atomic<int> expired{0};
        TimeoutTimer timer(1000, &expired, &CountWorkerSwitches);
        timer.Start();
        while (!expired)
            SleepMs(20);
        timer.Stop();
        total += workerSwitches;
    }
    state.counters["wakeups"] = static_cast<double>(total) / state.iterations();
}
BENCHMARK(TimerWakeups)->Iterations(3)->Unit(benchmark::kMillisecond);

std::string Script64K() {
    std::string script;
    for (int i = 0; script.size() < 64 * 1024; ++i)
        script += "$v = urms(1) + " + std::to_string(i % 1000) + "\n";
    return script;
}

// Both directions of a 64 KiB script: share of the line rate reached (the line itself is
// 100 %), and processor time per second of wall time while it ran.
void Transfer64K(benchmark::State& state) {
    Line line;
    if (!line.open) {
        state.SkipWithError("no simulated instrument");
        return;
    }
    const std::string command = BuildSendCommand(Script64K()).bytes;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        double cpu = CpuSeconds();
        const SendReply reply = ParseSendReply(
            ExchangeSend(line.port, command, SendReplyTimeoutMs(command.size())).bytes);
        const double sendSeconds = Seconds(Clock::now() - start);
        state.counters["send_line_rate_pct"] = 100.0 * command.size() / kLineRate / sendSeconds;
        state.counters["send_cpu_pct"] = 100.0 * (CpuSeconds() - cpu) / sendSeconds;
        if (!reply.accepted)
            state.SkipWithError(("not accepted: " + reply.message).c_str());

        start = Clock::now();
        cpu = CpuSeconds();
        const ReceiveOutcome back = ExchangeReceive(line.port);
        const double receiveSeconds = Seconds(Clock::now() - start);
        // The query goes out first and "gtl" after: all three count as line time.
        const double bytes = back.answer.size() + 11 + 4;
        state.counters["receive_line_rate_pct"] = 100.0 * bytes / kLineRate / receiveSeconds;
        state.counters["receive_cpu_pct"] = 100.0 * (CpuSeconds() - cpu) / receiveSeconds;
        if (back.status != ReceiveStatus::Received)
            state.SkipWithError("receive failed");
    }
}
BENCHMARK(Transfer64K)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
