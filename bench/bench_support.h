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

class BenchApp : public wxApp {
  public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        return true;
    }
};
#endif
