// Replace All over a long script: a word that occurs 10,000 times in 200,000 lines,
// on the real editor control, undo step included. Needs a display
// (xvfb-run -a bench/replace_all_bench).
#include <benchmark/benchmark.h>

#include <string>

#include "editor/text_search.h"
#include "settings/program_settings.h"
#include "window/main_frame.h"
#include "window/main_frame_test_access.h"

#define ORVEX_BENCH_WINDOWS
#include "bench_support.h"

namespace {

MainFrame* frame = nullptr;

// 200,000 lines; every twentieth holds the word "uavg" once.
std::string LongScript() {
    std::string text;
    for (int i = 0; i < 200000; ++i)
        text += i % 20 == 0 ? "$u = uavg(1) * 1.0025\r\n" : "$u = urms(1) * 1.0025 # check\r\n";
    return text;
}

void BM_ReplaceAllInEditor(benchmark::State& state) {
    const std::string script = LongScript();
    SearchOptions options;
    options.matchCase = true;
    options.wholeWord = true;
    size_t replaced = 0;
    wxStyledTextCtrl* editor = MainFrameTestAccess::Editor(*frame);
    for (auto _ : state) {
        state.PauseTiming();
        editor->SetTextRaw(script.c_str());
        editor->EmptyUndoBuffer();
        state.ResumeTiming();
        replaced = frame->ReplaceAll("uavg", "umean", options);
    }
    state.counters["replaced"] = static_cast<double>(replaced);
}
BENCHMARK(BM_ReplaceAllInEditor)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same over the text alone, without the control.
void BM_ReplaceAllInText(benchmark::State& state) {
    const std::string script = LongScript();
    SearchOptions options;
    options.wholeWord = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplaceAllInText(script, "UAVG", "umean", options));
}
BENCHMARK(BM_ReplaceAllInText)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!StartToolkit(argc, argv))
        return 1;
    frame = new MainFrame(StartupValues(), Settings(), "Orvex", wxDefaultPosition, wxDefaultSize);
    frame->Show();
    benchmark::RunSpecifiedBenchmarks();
    frame->Destroy();
    wxEntryCleanup();
    return 0;
}
