#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// Every byte a program writes to an instrument and reads from it, with its time since the
// connection was opened and its direction: what went over the line, for finding out why
// an exchange went wrong. Only the newest traffic is kept (a bounded ring), so a trace
// left running for days takes no more memory than a few scripts. Devices record from any
// thread; readers take copies.

enum class TraceDirection { Out, In };  // written to the instrument, read from it

// One burst on the line: the pieces one port moves in one direction in quick succession,
// up to a line feed, as one chunk (a line of the trace, however many reads it took).
struct TraceChunk {
    uint64_t id = 0;      // the chunk's own, from 1; it stays while the chunk grows
    uint64_t number = 0;  // counts every record, from 1: a chunk that grew gets a new one
    double seconds = 0;   // since the port was opened
    TraceDirection direction = TraceDirection::Out;
    std::string port;
    std::string bytes;
};

class LinkTrace {
  public:
    static constexpr size_t kDefaultCapacity = 1 << 20;  // the last MiB of traffic
    explicit LinkTrace(size_t capacity = kDefaultCapacity);

    // A port was opened: its times count from now.
    void Opened(const std::string& port);
    // Bytes that went over the line; nothing for `count` 0. They join the newest chunk when
    // it is of the same port and direction, does not end in a line feed and had its last
    // piece a moment ago. The oldest bytes go once more than the capacity is held.
    void Record(const std::string& port, TraceDirection direction, const void* bytes, size_t count);
    void Clear();

    // The chunks recorded or grown after record `after` (0: all that are held), oldest
    // first. A reader that showed a chunk before may get it again, grown, under its id.
    std::vector<TraceChunk> Since(uint64_t after) const;
    // The number of the newest record (0 when none was ever made).
    uint64_t Newest() const;
    size_t BytesHeld() const;

  private:
    using Clock = std::chrono::steady_clock;
    mutable std::mutex lock;
    size_t capacity;
    size_t held = 0;
    uint64_t newest = 0;
    uint64_t made = 0;
    Clock::time_point lastPiece;
    std::deque<TraceChunk> chunks;
    std::vector<std::pair<std::string, Clock::time_point>> openedAt;  // per port
};

// One chunk as one line of text, without its line feed:
//   "   12.345 com1 > *idn?\n"   (">" written to the instrument, "<" read from it)
// with control bytes escaped; with `hex`, the bytes as hexadecimal pairs instead.
std::string TraceLine(const TraceChunk& chunk, bool hex);
// The bytes part of such a line alone.
std::string TraceBytes(std::string_view bytes, bool hex);

// Chunks as lines of text, each ended by a line feed: what a saved trace holds.
std::string TraceText(const std::vector<TraceChunk>& chunks, bool hex);
