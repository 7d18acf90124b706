#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The progress of every port on one line of a terminal, redrawn in place: bytes and, where
// the whole is known, per cent. The jobs update it from their threads; it is drawn at most
// ten times a second.

struct PortProgress {
    std::string port;
    size_t done = 0;
    size_t total = 0;  // 0 while unknown (a receive)
    std::string note;  // shown in place of the bytes when set
};

// "com1 1200/4800 25%  com2 300 bytes", without a line end.
std::string RenderProgress(const std::vector<PortProgress>& ports);

class ProgressBoard {
  public:
    static constexpr std::chrono::milliseconds kRedrawEvery{100};

    // `draw` gets the text to put on the terminal (carriage return, line, clear to end).
    ProgressBoard(const std::vector<std::string>& ports,
                  std::function<void(const std::string&)> draw);
    void Update(size_t index, size_t done, size_t total);
    // Shows `text` for the port from now on, in place of its bytes: what it waits for.
    void Note(size_t index, const std::string& text);
    // Wipes the line, so the summary that follows starts on a clean one.
    void Clear();

  private:
    // Draws when the last drawing is old enough (always when `now`), under the lock.
    void Redraw(bool now);

    std::mutex mutex;
    std::vector<PortProgress> ports;
    std::function<void(const std::string&)> draw;
    std::chrono::steady_clock::time_point drawn;
    std::string lastText;  // what the line shows; the same is not drawn again
    bool shown = false;
};
