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
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/stc/stc.h>

#include <cstdio>
#include <string>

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

// A script of `lines` lines from a sample of six, CR LF as the editor holds them; the last
// line of the sample is `last`.
inline std::string SampleScript(int lines, const char* last = "wait 20\r\n") {
    const char* body[] = {"# sample the mains once per period\r\n",
                          "$u = urms(1) * 1.0025\r\n",
                          "if $u > 253.0 and $alarm\r\n",
                          "  beep(2)\r\n",
                          "fi\r\n",
                          last};
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += body[i % 6];
    return text;
}

// A key stroke in the middle of `text`: the control lowers its styled end to the caret
// and asks for styling of what is on screen; inserted and deleted again each iteration.
inline void TypeInTheMiddle(benchmark::State& state, wxStyledTextCtrl* editor,
                            const std::string& text) {
    editor->SetText(text);
    editor->Colourise(0, -1);
    const int line = editor->GetLineCount() / 2;
    const int pos = editor->PositionFromLine(line) + 3;
    const int screenEnd = editor->PositionFromLine(line + 40);
    for (auto _ : state) {
        editor->InsertText(pos, "x");
        editor->Colourise(pos, screenEnd);
        editor->DeleteRange(pos, 1);
        editor->Colourise(pos, screenEnd);
    }
}
#endif
