/*
 * Keeps the line traffic in a deque of chunks guarded by one mutex and bounded by a byte capacity,
 * and turns chunks into text. Record either extends the newest chunk, when the new piece continues
 * its burst, or starts a chunk whose time counts from the port's Opened call, then trims from the
 * front until the bytes held fit the capacity. Each record raises `newest`, so Since can hand a
 * reader only what changed after a number it already saw, while `id` stays with a chunk as it
 * grows.
 */
#include "link/link_trace.h"

#include <algorithm>
#include <cstdio>

#include "text/escaped_bytes.h"

// The floor of 1 keeps every held chunk non-empty: a trim only cuts a chunk that stays longer than
// the cut, otherwise it drops it. The merge test reads bytes.back() and relies on this.
LinkTrace::LinkTrace(size_t capacity) : capacity(std::max<size_t>(capacity, 1)) {}

void LinkTrace::Opened(const std::string& port) {
    std::lock_guard<std::mutex> guard(lock);
    const auto now = Clock::now();
    // Opening the same port again restarts its clock instead of adding a second entry.
    for (auto& [name, at] : openedAt)
        if (name == port) {
            at = now;
            return;
        }
    openedAt.emplace_back(port, now);
}

void LinkTrace::Record(const std::string& port, TraceDirection direction, const void* bytes,
                       size_t count) {
    if (count == 0)
        return;
    const auto now = Clock::now();
    std::lock_guard<std::mutex> guard(lock);
    // A port that was never Opened counts from this record, so its first chunk shows 0 seconds.
    auto opened = now;
    for (const auto& [name, at] : openedAt)
        if (name == port)
            opened = at;
    const char* data = static_cast<const char*>(bytes);
    // A single write larger than the ring keeps only its end.
    if (count > capacity) {
        data += count - capacity;
        count = capacity;
    }
    // A serial line hands an answer over a few bytes at a time; a line each would bury it.
    // A line stops growing at 256 bytes, so that the ring drops whole old lines, never
    // shifting a long one byte by byte.
    constexpr auto kBurstGap = std::chrono::milliseconds(50);
    constexpr size_t kLongestLine = 256;
    // The size test is made before the append, so a chunk can pass 256: one of 200 bytes that
    // takes 100 more holds 300, and the next piece then starts a new chunk.
    if (!chunks.empty() && chunks.back().port == port && chunks.back().direction == direction &&
        chunks.back().bytes.back() != '\n' && chunks.back().bytes.size() < kLongestLine &&
        now - lastPiece < kBurstGap) {
        chunks.back().bytes.append(data, count);
        // The new number makes Since return the grown chunk again, under the same id.
        chunks.back().number = ++newest;
    } else {
        TraceChunk chunk;
        chunk.id = ++made;
        chunk.number = ++newest;
        // The time is the chunk's start and stays the same while the chunk grows.
        chunk.seconds = std::chrono::duration<double>(now - opened).count();
        chunk.direction = direction;
        chunk.port = port;
        chunk.bytes.assign(data, count);
        chunks.push_back(std::move(chunk));
    }
    lastPiece = now;
    held += count;
    // With capacity 1000, 1030 held and an oldest chunk of 20 bytes, that chunk is dropped (1010
    // held) and the next one loses its first 10 bytes.
    while (held > capacity) {
        TraceChunk& oldest = chunks.front();
        const size_t over = held - capacity;
        if (oldest.bytes.size() > over) {
            oldest.bytes.erase(0, over);
            held -= over;
        } else {
            held -= oldest.bytes.size();
            chunks.pop_front();
        }
    }
}

// The counters and the open times are kept, so numbers keep rising and a reader's `after` stays
// meaningful.
void LinkTrace::Clear() {
    std::lock_guard<std::mutex> guard(lock);
    chunks.clear();
    held = 0;
}

std::vector<TraceChunk> LinkTrace::Since(uint64_t after) const {
    std::lock_guard<std::mutex> guard(lock);
    // Numbers rise from front to back, because a grown chunk is always the last one, so the first
    // match starts the tail to copy.
    const auto first = std::find_if(chunks.begin(), chunks.end(),
                                    [&](const TraceChunk& c) { return c.number > after; });
    return std::vector<TraceChunk>(first, chunks.end());
}

uint64_t LinkTrace::Newest() const {
    std::lock_guard<std::mutex> guard(lock);
    return newest;
}

size_t LinkTrace::BytesHeld() const {
    std::lock_guard<std::mutex> guard(lock);
    return held;
}

std::string TraceLine(const TraceChunk& chunk, bool hex) {
    // Whole milliseconds by hand: printf's "%f" would follow a German numeric locale.
    const auto ms = static_cast<unsigned long long>(std::max(0.0, chunk.seconds) * 1000 + 0.5);
    char head[48];
    std::snprintf(head, sizeof head, "%6llu.%03llu ", ms / 1000, ms % 1000);
    return head + chunk.port + (chunk.direction == TraceDirection::Out ? " > " : " < ") +
           TraceBytes(chunk.bytes, hex);
}

std::string TraceBytes(std::string_view bytes, bool hex) {
    if (!hex)
        return EscapedBytes(bytes, bytes.size());
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (i > 0)
            text += ' ';
        // High nibble first: the byte 0x0A becomes "0A".
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::string TraceText(const std::vector<TraceChunk>& chunks, bool hex) {
    std::string text;
    for (const TraceChunk& chunk : chunks)
        text += TraceLine(chunk, hex) + "\n";
    return text;
}
