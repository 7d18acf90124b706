// Throughput of the two scanners. Every styling request rescans the text from its
// start, so the cost per megabyte decides how large a script stays pleasant to edit.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "editor/tokenizer.h"
#include "reference/known_commands.h"

namespace {

// These words are both registered as known commands and written into the generated script, so the
// scanner meets words it knows.
const char* const kCommandWords[] = {"urms", "irms",  "pact",  "preact", "papp", "freq",
                                     "phi",  "range", "sync",  "mode",   "disp", "wait",
                                     "beep", "print", "store", "recall", "zero", "trig"};

// A command list of realistic size: the named words plus a few hundred more.
void FillCommandList() {
    // The guard stops a repeated benchmark run from adding the same words to the list again.
    static bool filled = false;
    if (filled)
        return;
    filled = true;
    for (const char* word : kCommandWords)
        AddKnownCommand(word);
    char name[32];
    for (int i = 0; i < 400; ++i) {
        // Names such as "cmdaa0" or, for i = 27, "cmdbb27"; the trailing index keeps all 400 names
        // distinct.
        std::snprintf(name, sizeof name, "cmd%c%c%d", 'a' + i % 26, 'a' + (i / 26) % 26, i);
        AddKnownCommand(name);
    }
}

// About `bytes` of script in the instrument's style: comments, assignments with
// function calls and numbers, conditionals, and command lines, CR LF line ends.
std::string MakeScript(size_t bytes) {
    // A fixed seed makes every run scan the same text, so results can be compared.
    std::mt19937 rng(47);
    // Returns a number from 0 to n - 1.
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const int commandCount = sizeof kCommandWords / sizeof kCommandWords[0];
    std::string s;
    s.reserve(bytes + 256);
    char line[160];
    // The loop stops once the size reaches the target, so the text can overshoot by at most one
    // formatted line (under 160 bytes), which the reserve above covers.
    while (s.size() < bytes) {
        const char* cmd = kCommandWords[pick(commandCount)];
        switch (pick(6)) {
            case 0:
                std::snprintf(line, sizeof line, "# measure %s on channel %d, averaged\r\n", cmd,
                              1 + pick(3));
                break;
            case 1:
                std::snprintf(line, sizeof line, "$u%d = sqrt($a_%d*$a_%d + %d.%02d) / 2.50\r\n",
                              pick(9), pick(4), pick(4), pick(500), pick(100));
                break;
            case 2:
                std::snprintf(line, sizeof line, "if $u%d >= %d.%d and $mode == %d\r\n", pick(9),
                              pick(700), pick(10), pick(4));
                break;
            case 3:
                std::snprintf(line, sizeof line, "  %s %d ; %s\r\n", cmd, pick(16),
                              kCommandWords[pick(commandCount)]);
                break;
            case 4:
                // The only shape that writes three lines in one snprintf call.
                std::snprintf(line, sizeof line,
                              "else\r\n  $cnt = max($cnt, [%d:%d]) - 1\r\nfi\r\n", pick(8),
                              8 + pick(8));
                break;
            default:
                std::snprintf(line, sizeof line, "  print \"value of %s:\" $u%d   # %d\r\n", cmd,
                              pick(9), pick(100000));
                break;
        }
        s += line;
    }
    return s;
}

std::string MakeOutput(size_t bytes) {
    const char* const lines[] = {
        "script transfer successfull\n",
        "!\"No connection!\"\n",
        "connected to VARO47, serial 104233, firmware 3.12\n",
        "!error at position 1834: \"unknown command\"\n",
        "script received from the instrument, 20417 bytes\n",
    };
    std::string s;
    s.reserve(bytes + 128);
    // Because 7 and 5 share no factor, the index goes 0, 2, 4, 1, 3 and repeats, so all five lines
    // are used.
    for (size_t i = 0; s.size() < bytes; ++i)
        s += lines[(i * 7) % 5];
    return s;
}

void BM_ScriptTokenizer(benchmark::State& state) {
    // Fills the command list once, before the script is scanned, so command words are classed as
    // known.
    FillCommandList();
    const std::string text = MakeScript(1 << 20);
    long tokens = 0;
    // tokens counts over all iterations; the kIsRate counter below divides it by the elapsed time
    // to give tokens per second.
    for (auto _ : state) {
        const char* cursor = text.c_str();
        int cls = 0, len = 0;
        long sum = 0;
        // NextScriptToken moves cursor past each token and returns false at the end of the text;
        // the class sum goes to DoNotOptimize so the scan is not optimized away.
        while (NextScriptToken(cursor, cls, len)) {
            sum += cls;
            ++tokens;
        }
        benchmark::DoNotOptimize(sum);
    }
    // Bytes per iteration times iterations lets the library report throughput in bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["tokens/s"] =
        benchmark::Counter(static_cast<double>(tokens), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScriptTokenizer)->Unit(benchmark::kMillisecond);

void BM_OutputScanner(benchmark::State& state) {
    const std::string text = MakeOutput(1 << 20);
    for (auto _ : state) {
        const char* cursor = text.c_str();
        int cls = 0, len = 0;
        long sum = 0;
        // Adds up token lengths rather than classes; it serves only to keep the loop's work from
        // being optimized away.
        while (NextOutputToken(cursor, cls, len))
            sum += len;
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_OutputScanner)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
