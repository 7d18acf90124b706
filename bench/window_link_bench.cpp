// The instrument link as the window drives it, against the simulated instrument on a
// pseudo-terminal: how long Open COM takes to identify the instrument, beside the time the
// bytes themselves need on the line, and how much processor a long receive costs while the
// window shows its progress. Run under a (virtual) X server.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#define ORVEX_BENCH_WINDOWS
#include "bench_support.h"

#include "link/serial_port.h"
#include "settings/program_settings.h"
#include "support/varo_sim_process.h"
#include "window/command_ids.h"
#include "window/main_frame.h"
#include "window/main_frame_test_access.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kLineRate = 38400 / 10.0;  // bytes per second
MainFrame* frame = nullptr;
std::string folder;

void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    frame->ProcessWindowEvent(event);
}

std::string Pane() {
    return std::string(MainFrameTestAccess::Pane(*frame)->GetText().utf8_str());
}

void WindowConnect(benchmark::State& state) {
    VaroSimProcess sim(folder + "/com1");
    if (!sim.Ready()) {
        state.SkipWithError("no simulated instrument");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        Command(ID_CLEAR_STATE);
        const Clock::time_point start = Clock::now();
        Command(ID_OPEN_COM);
        ms.push_back(Seconds(Clock::now() - start) * 1000);
        if (Pane().rfind("Connected with", 0) != 0)
            state.SkipWithError(("not connected: " + Pane()).c_str());
        Command(ID_CLOSE_COM);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    // "*idn?\n" out, "Simulated,VARO19,12345,3.088\n" back: their time on the wire.
    state.counters["floor_ms"] = 1000.0 * (6 + 29) / kLineRate;
}
BENCHMARK(WindowConnect)->Iterations(30)->Unit(benchmark::kMillisecond);

void WindowReceive64K(benchmark::State& state) {
    VaroSimProcess sim(folder + "/com1");
    if (!sim.Ready()) {
        state.SkipWithError("no simulated instrument");
        return;
    }
    std::string script;
    for (int i = 0; script.size() < 64 * 1024; ++i)
        script += "$v = urms(1) + " + std::to_string(i % 1000) + "\n";
    Command(ID_OPEN_COM);
    MainFrameTestAccess::Editor(*frame)->SetText(script);
    Command(ID_SEND_SCRIPT);
    if (Pane().find("successfull") == std::string::npos)
        state.SkipWithError(("send failed: " + Pane()).c_str());
    // With the link trace's window open, following the bytes as they come.
    const bool traceShown = state.range(0) != 0;
    if (traceShown)
        Command(ID_LINK_TRACE);
    for (auto _ : state) {
        MainFrameTestAccess::Editor(*frame)->SetSavePoint();
        Command(ID_CLEAR_STATE);
        const Clock::time_point start = Clock::now();
        const double cpu = CpuSeconds();
        Command(ID_RECEIVE_SCRIPT);
        const double seconds = Seconds(Clock::now() - start);
        state.counters["cpu_pct"] = 100.0 * (CpuSeconds() - cpu) / seconds;
        // Query, answer with its quotes and line feed, and "gtl": the line's own time.
        const double floor = (11 + script.size() + 3 + 4) / kLineRate;
        state.counters["seconds"] = seconds;
        state.counters["floor_seconds"] = floor;
        if (Pane().rfind("script received", 0) != 0)
            state.SkipWithError(("receive failed: " + Pane()).c_str());
    }
    if (wxWindow* trace = wxWindow::FindWindowByName("link_trace", frame))
        trace->Destroy();
    Command(ID_CLOSE_COM);
    state.SetLabel(traceShown ? "link trace shown" : "link trace closed");
}
BENCHMARK(WindowReceive64K)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!StartToolkit(argc, argv))
        return 1;
    char path[] = "/tmp/orvex-bench.XXXXXX";
    folder = mkdtemp(path) ? path : "/tmp";
    setenv("ORVEX_PORT_DIR", folder.c_str(), 1);
    frame = new MainFrame(StartupValues(), Settings(), "Orvex", wxDefaultPosition, wxDefaultSize);
    Settings().port = "com1";
    Settings().verifyVersion = true;
    frame->Show();
    benchmark::RunSpecifiedBenchmarks();
    frame->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    rmdir(folder.c_str());
    return 0;
}
