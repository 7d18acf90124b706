/*
 * Shows every port's progress on one terminal line. RenderProgress joins the ports' texts, and
 * ProgressBoard keeps them under a mutex while the jobs' threads update them. Updates are drawn at
 * most once per kRedrawEvery, notes are drawn at once, and a line identical to the last one is
 * never drawn again.
 */
#include "cli/progress_board.h"

#include "text/escaped_bytes.h"

namespace {
// Back to the start of the line, and the rest of the line cleared (VT100, which every
// terminal in use understands).
const char* const kLineStart = "\r";
const char* const kClearToEnd = "\x1b[K";
}  // namespace

std::string RenderProgress(const std::vector<PortProgress>& ports) {
    std::string line;
    for (const PortProgress& p : ports) {
        if (!line.empty())
            line += "  ";
        line += EscapedControls(p.port) + " ";
        if (!p.note.empty())
            line += p.note;
        else if (p.total > 0)
            line += std::to_string(p.done) + "/" + std::to_string(p.total) + " " +
                    std::to_string(p.done >= p.total ? 100 : p.done * 100 / p.total) + "%";
        else
            line += std::to_string(p.done) + " bytes";
    }
    return line;
}

ProgressBoard::ProgressBoard(const std::vector<std::string>& names,
                             std::function<void(const std::string&)> drawFunction)
    : draw(std::move(drawFunction)) {
    for (const std::string& name : names)
        ports.push_back({name, 0, 0, {}});
}

void ProgressBoard::Update(size_t index, size_t done, size_t total) {
    const std::lock_guard<std::mutex> lock(mutex);
    if (index >= ports.size())
        return;
    ports[index].done = done;
    ports[index].total = total;
    Redraw(false);
}

void ProgressBoard::Note(size_t index, const std::string& text) {
    const std::lock_guard<std::mutex> lock(mutex);
    if (index >= ports.size())
        return;
    ports[index].note = text;
    // A note comes once and says why the line stands still: it is shown at once.
    Redraw(true);
}

void ProgressBoard::Redraw(bool now) {
    const auto time = std::chrono::steady_clock::now();
    // The first drawing always happens, and so does a drawing after Clear. Later updates wait out
    // kRedrawEvery unless `now` is set.
    if (shown && !now && time - drawn < kRedrawEvery)
        return;
    const std::string text = RenderProgress(ports);
    // Equal text is skipped, and the time is not reset, so the next change is drawn without delay.
    if (shown && text == lastText)
        return;
    drawn = time;
    shown = true;
    lastText = text;
    draw(kLineStart + text + kClearToEnd);
}

void ProgressBoard::Clear() {
    const std::lock_guard<std::mutex> lock(mutex);
    if (shown)
        draw(std::string(kLineStart) + kClearToEnd);
    // Resetting `shown` makes the next update draw at once, whatever the time since the last
    // drawing.
    shown = false;
}
