// What the link trace costs a transfer: a 64 KiB receive recorded in the pieces a serial
// line delivers it in (1 to 4 bytes a read, as the simulated instrument paces it), with the
// ring full so every piece also pushes old bytes out. Compare the processor time with the
// receive's own (link_bench: about 1.5 % of one core for 17 s, some 250 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench_support.h"
#include "link/link_trace.h"

namespace {

constexpr size_t kReceived = 65566;  // a 64 KiB script with its quotes and line end

void BM_TraceOf64KReceive(benchmark::State& state) {
    const std::string bytes(kReceived, 'x');
    LinkTrace trace;
    trace.Opened("com1");
    // Full before the measured transfer: the trimming of old chunks counts too.
    for (size_t i = 0; i < LinkTrace::kDefaultCapacity; i += 64)
        trace.Record("com1", TraceDirection::In, bytes.data(), 64);
    double cpu = 0;
    for (auto _ : state) {
        const double start = CpuSeconds();
        for (size_t done = 0, piece = 1; done < kReceived; done += piece, piece = piece % 4 + 1)
            trace.Record("com1", TraceDirection::In, bytes.data() + done,
                         std::min(piece, kReceived - done));
        cpu += CpuSeconds() - start;
    }
    state.counters["cpu_ms_per_receive"] = 1000 * cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TraceOf64KReceive)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
