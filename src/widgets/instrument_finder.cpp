/*
 * Runs the instrument search on a detached thread and reports its result on the GUI thread. A
 * timer on the owner polls every 50 ms for the thread's end flag, then drops the search and calls
 * the stored callback with the result.
 */
#include "widgets/instrument_finder.h"

#include <wx/window.h>

#include <atomic>
#include <thread>

namespace {
// How often the GUI looks whether the search has ended.
constexpr int kPollMs = 50;
}  // namespace

struct InstrumentFinder::Search {
    std::atomic<bool> ended{false};
    SearchResult result;  // written by the search thread before `ended` is set
};

// A fresh control id keeps this timer's events apart from other timers bound on the same owner.
InstrumentFinder::InstrumentFinder(wxEvtHandler* owner) : poll(owner, wxWindow::NewControlId()) {
    owner->Bind(
        wxEVT_TIMER,
        [this](wxTimerEvent&) {
            if (!search || !search->ended)
                return;
            poll.Stop();
            // The search is moved out before the callback, so Running() is already false inside it
            // and the callback can start a new search.
            const std::shared_ptr<Search> ended = std::move(search);
            if (whenDone)
                whenDone(ended->result);
        },
        poll.GetId());
}

InstrumentFinder::~InstrumentFinder() {
    poll.Stop();
}

bool InstrumentFinder::Start(std::vector<PortToSearch> ports, Done done) {
    if (Running())
        return false;
    search = std::make_shared<Search>();
    whenDone = std::move(done);
    // The thread holds its own shared_ptr, so the Search outlives the finder if the finder is
    // destroyed first.
    std::thread([run = search, ports = std::move(ports)] {
        run->result = SearchInstruments(ports);
        // Set after the result is written; the atomic store and load make that result visible to
        // the GUI thread once it sees `ended`.
        run->ended = true;
    }).detach();
    poll.Start(kPollMs);
    return true;
}

bool InstrumentFinder::Running() const {
    return search != nullptr;
}
