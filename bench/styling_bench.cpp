// What one typed character costs the editor's colouring, and one message the output
// pane's, as the text grows. Runs on the real controls, so it needs a display
// (xvfb-run -a bench/styling_bench).
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>

#include <string>

#define ORVEX_BENCH_WINDOWS
#include "bench_support.h"

#include "reference/known_commands.h"
#include "settings/program_settings.h"
#include "window/main_frame.h"
#include "window/main_frame_test_access.h"

namespace {

MainFrame* frame = nullptr;

// A key stroke in the middle of the script: the control lowers its styled end to the
// caret and asks for styling of what is on screen.
void BM_TypedCharacter(benchmark::State& state) {
    TypeInTheMiddle(state, MainFrameTestAccess::Editor(*frame),
                    SampleScript(static_cast<int>(state.range(0))));
    state.SetLabel("insert + delete, each restyled");
}
BENCHMARK(BM_TypedCharacter)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMicrosecond);

void BM_AppendMessage(benchmark::State& state) {
    wxStyledTextCtrl* pane = MainFrameTestAccess::Pane(*frame);
    pane->SetReadOnly(false);
    pane->ClearAll();
    pane->SetReadOnly(true);
    for (int i = 0; i < state.range(0); ++i)
        frame->AppendState(i % 5 ? "script transfer successfull\n" : "!\"No connection!\"\n");
    pane->Colourise(0, -1);
    for (auto _ : state) {
        frame->AppendState("!12: unknown command\n");
        pane->Colourise(pane->GetEndStyled(), -1);
    }
}
BENCHMARK(BM_AppendMessage)->Arg(100)->Arg(10000)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!StartToolkit(argc, argv))
        return 1;
    AddKnownCommand("beep");
    AddKnownCommand("wait");
    frame = new MainFrame(StartupValues(), Settings(), "Orvex", wxDefaultPosition, wxDefaultSize);
    frame->Show();
    benchmark::RunSpecifiedBenchmarks();
    frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
