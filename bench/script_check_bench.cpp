// What the script check costs: a full check of a long script (the library alone, and in
// the window with its marks), and what a typed character costs the editor with the check
// switched on and off. The check itself runs once typing pauses, so a key stroke only
// restarts its timer. Runs on the real controls, so it needs a display
// (xvfb-run -a bench/script_check_bench).
#include <benchmark/benchmark.h>
#include <wx/app.h>

#include <string>

#define ORVEX_BENCH_WINDOWS
#include "bench_support.h"

#include "check/script_check.h"
#include "reference/command_database.h"
#include "settings/program_settings.h"
#include "window/main_frame.h"
#include "window/main_frame_test_access.h"
#include "window/script_check_view.h"

namespace {

MainFrame* frame = nullptr;
CallForms forms;

// The styling benchmark's script, with a warning every few lines as a script being
// written has them.
std::string Script(int lines) {
    return SampleScript(lines, "wait(20, 3)\r\n");
}

void BM_FullCheck(benchmark::State& state) {
    const std::string script = Script(static_cast<int>(state.range(0)));
    size_t found = 0;
    for (auto _ : state)
        found = RunScriptCheck(script, forms).size();
    state.SetLabel(std::to_string(found) + " findings");
}
BENCHMARK(BM_FullCheck)->Arg(2000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The check as the window runs it after a pause: the text taken from the control, checked,
// and every finding marked.
void BM_WindowCheck(benchmark::State& state) {
    wxStyledTextCtrl* editor = MainFrameTestAccess::Editor(*frame);
    editor->SetText(Script(static_cast<int>(state.range(0))));
    ScriptCheckView& check = MainFrameTestAccess::Check(*frame);
    for (auto _ : state)
        check.CheckNow();
    state.SetLabel(std::to_string(check.Findings().size()) + " findings marked");
}
BENCHMARK(BM_WindowCheck)->Arg(2000)->Arg(200000)->Unit(benchmark::kMillisecond);

// The styling benchmark's key stroke, with the check on (1) and off (0).
void BM_TypedCharacter(benchmark::State& state) {
    Settings().checkScript = state.range(1) != 0;
    frame->ApplyEditorSettings();
    TypeInTheMiddle(state, MainFrameTestAccess::Editor(*frame),
                    Script(static_cast<int>(state.range(0))));
    state.SetLabel(state.range(1) ? "check on" : "check off");
}
BENCHMARK(BM_TypedCharacter)
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Args({200000, 0})
    ->Args({200000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CommandDatabase database(ORVEX_PROGRAM_DIR "/tvk.db");
    if (!ReadCallForms(database, forms)) {
        std::fprintf(stderr, "script_check_bench: no command reference in %s\n", ORVEX_PROGRAM_DIR);
        return 1;
    }
    if (!StartToolkit(argc, argv))
        return 1;
    StartupValues values;
    values.databasePath = ORVEX_PROGRAM_DIR "/tvk.db";  // the window reads the same reference
    frame = new MainFrame(values, Settings(), "Orvex", wxDefaultPosition, wxDefaultSize);
    frame->Show();
    benchmark::RunSpecifiedBenchmarks();
    frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
