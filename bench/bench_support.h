#pragma once

// What several benchmark programs share: wall and processor time, and a toolkit
// application for those that measure real windows.
#include <sys/resource.h>

#include <chrono>

inline double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Processor time of the whole process (every thread), in seconds.
inline double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

#ifdef ORVEX_BENCH_WINDOWS
#include <wx/app.h>
#include <wx/image.h>

#include <cstdio>

class BenchApp : public wxApp {
  public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        return true;
    }
};

// Starts the toolkit for a benchmark of real windows; false, with the reason on standard
// error, when it cannot (no display).
inline bool StartToolkit(int& argc, char** argv) {
    wxApp::SetInstance(new BenchApp);
    if (wxEntryStart(argc, argv) && wxTheApp->CallOnInit())
        return true;
    std::fprintf(stderr, "%s: cannot start the toolkit (is there a display?)\n", argv[0]);
    return false;
}
#endif
