// The system's serial ports with 20 USB adapters, faked by umockdev: how soon the
// Connection page's list is there, how long a search for the instrument takes when no port
// answers, and how soon a plugged adapter is listed. Run under umockdev's library and a
// (virtual) X server: xvfb-run -a umockdev-wrapper build/bench/port_list_bench
#include <benchmark/benchmark.h>
#include <umockdev.h>
#include <unistd.h>
#include <wx/frame.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#define ORVEX_BENCH_WINDOWS
#include "bench_support.h"

#include "link/instrument_search.h"
#include "link/port_search.h"
#include "link/port_watch.h"
#include "link/system_ports.h"
#include "widgets/port_choice.h"

namespace {

using Clock = std::chrono::steady_clock;
// At least this many adapters must show up in each listing; main plugs numbers 1 to 20, and
// PluggedAdapterListed starts at 21 so that it never reuses a number.
constexpr int kAdapters = 20;
// Created in main before any benchmark runs and released after them all; Plug needs it set.
UMockdevTestbed* testbed = nullptr;

// One FTDI adapter in umockdev's record form, at USB port `n`.
std::string Adapter(int n) {
    // Builds three linked records (USB device, its interface, and the tty under it) on one path
    // derived from n, so each n gives its own path, serial and tty name; for n = 3 these are
    // ttyUSB3 and BENCH1003.
    const std::string usb = "/devices/pci0000:00/0000:00:14.0/usb1/1-" + std::to_string(n);
    const std::string serial = "BENCH" + std::to_string(1000 + n);
    const std::string tty = "ttyUSB" + std::to_string(n);
    return "P: " + usb +
           "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nA: idVendor=0403\nA: idProduct=6001\n"
           "A: manufacturer=FTDI\nA: product=FT232R USB UART\nA: serial=" +
           serial + "\n\nP: " + usb + "/" + std::to_string(n) +
           "-0:1.0\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\n\nP: " + usb + "/" +
           std::to_string(n) + "-0:1.0/" + tty + "/tty/" + tty + "\nN: " + tty +
           "\nS: serial/by-id/usb-FTDI_FT232R_USB_UART_" + serial +
           "-if00-port0\nE: SUBSYSTEM=tty\nE: DEVNAME=/dev/" + tty +
           "\nE: DEVLINKS=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_" + serial +
           "-if00-port0\nA: dev=4:" + std::to_string(120 + n) + "\n";
}

// The result is whether the test bed took the records; in PluggedAdapterListed a plug that did not
// take shows up as an adapter never listed.
bool Plug(int n) {
    return umockdev_testbed_add_from_string(testbed, Adapter(n).c_str(), nullptr);
}

void PageListOf20(benchmark::State& state) {
    // The choice needs a shown parent window; each iteration times the choice's construction
    // together with its Update, then destroys it.
    auto* host = new wxFrame(nullptr, wxID_ANY, "bench");
    host->Show();
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        auto* choice = new PortChoice(host, wxID_ANY, wxDefaultPosition, wxDefaultSize);
        choice->Update();
        ms.push_back(Seconds(Clock::now() - start) * 1000);
        // At least, not exactly, because the list may hold more entries than the adapters.
        if (choice->GetCount() < kAdapters)
            state.SkipWithError("the adapters are not listed");
        choice->Destroy();
    }
    host->Destroy();
    // After sorting, the middle element is the median; with 10 iterations that is ms[5], the upper
    // of the two middle values.
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}
BENCHMARK(PageListOf20)->Iterations(10)->Unit(benchmark::kMillisecond);

// The part of the page's list that is the system's: the list and a try of each port.
void SystemListOf20(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        std::vector<std::string> names;
        for (const SystemPort& port : ListSystemPorts())
            names.push_back(port.stableName);
        // Both the system listing and the try of each port fall inside the timed span.
        const std::vector<FoundPort> states = SurveyNamedPorts(names);
        ms.push_back(Seconds(Clock::now() - start) * 1000);
        if (states.size() < kAdapters)
            state.SkipWithError("the adapters are not listed");
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}
BENCHMARK(SystemListOf20)->Iterations(10)->Unit(benchmark::kMillisecond);

void FindOver20SilentPorts(benchmark::State& state) {
    // The ports are listed once, outside the loop, so each timed span is the search alone.
    const std::vector<PortToSearch> ports = PortsToSearch(ListSystemPorts());
    double worst = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const SearchResult result = SearchInstruments(ports);
        // The slowest search is kept rather than the mean.
        worst = std::max(worst, Seconds(Clock::now() - start));
        // Every adapter is silent, so a correct search opens each one and finds nothing.
        if (result.opened < kAdapters || !result.found.empty())
            state.SkipWithError("not every silent port was asked");
    }
    state.counters["ports"] = static_cast<double>(ports.size());
    state.counters["max_s"] = worst;
}
BENCHMARK(FindOver20SilentPorts)->Iterations(3)->Unit(benchmark::kMillisecond);

void PluggedAdapterListed(benchmark::State& state) {
    // Each iteration plugs an adapter number never used before, so its name (ttyUSB21, ttyUSB22,
    // ...) cannot already be listed.
    int next = kAdapters + 1;
    double worst = 0;
    for (auto _ : state) {
        // The watch exists before the plug, so the change it reports is this plug.
        PortWatch watch;
        const std::string name = "ttyUSB" + std::to_string(next);
        const Clock::time_point start = Clock::now();
        Plug(next++);
        bool listed = false;
        // Gives up after two seconds, which at 250 ms a look is about eight looks.
        while (!listed && Clock::now() - start < std::chrono::seconds(2)) {
            // As the page does: a look every 250 ms, a new list after a change.
            if (watch.TakeChange())
                for (const SystemPort& port : ListSystemPorts())
                    listed = listed || port.name == name;
            if (!listed)
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
        // The time includes the 250 ms sleeps, so it is only as fine as one look.
        worst = std::max(worst, Seconds(Clock::now() - start));
        if (!listed)
            state.SkipWithError("the plugged adapter was not listed");
    }
    state.counters["max_ms"] = worst * 1000;
}
BENCHMARK(PluggedAdapterListed)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const char* preload = std::getenv("LD_PRELOAD");
    // The test bed's devices reach the code under test only through umockdev's preloaded library,
    // so the program refuses to run without it.
    if (!preload || !std::strstr(preload, "umockdev-preload")) {
        std::fprintf(stderr, "%s: run under umockdev-wrapper\n", argv[0]);
        return 1;
    }
    // The toolkit must be started before PageListOf20 creates its frame.
    if (!StartToolkit(argc, argv))
        return 1;
    testbed = umockdev_testbed_new();
    // com1 ... com8 lead nowhere, so that the adapters are all there is.
    char folder[] = "/tmp/orvex-bench.XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    setenv("ORVEX_PORT_DIR", folder, 1);
    for (int n = 1; n <= 8; ++n) {
        const std::string name = "/com" + std::to_string(n);
        std::error_code error;
        // The error_code overload reports a failed link in error instead of throwing, so a link
        // that cannot be made is passed over.
        std::filesystem::create_symlink(std::string(folder) + "/absent" + name, folder + name,
                                        error);
    }
    // All 20 adapters are plugged before any benchmark runs, so every benchmark sees the same set.
    for (int n = 1; n <= kAdapters; ++n)
        Plug(n);
    benchmark::RunSpecifiedBenchmarks();
    g_object_unref(testbed);
    for (int n = 1; n <= 8; ++n)
        unlink((std::string(folder) + "/com" + std::to_string(n)).c_str());
    rmdir(folder);
    wxEntryCleanup();
    return 0;
}
