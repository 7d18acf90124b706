#pragma once

#include <wx/timer.h>

#include <functional>
#include <memory>

#include "link/instrument_search.h"

// Runs an instrument search off the GUI thread and hands its result back on the GUI
// thread. The window that owns the finder may go before the search ends: the result is
// then dropped, and the search's threads end on their own.
class InstrumentFinder {
  public:
    using Done = std::function<void(const SearchResult& result)>;

    explicit InstrumentFinder(wxEvtHandler* owner);
    ~InstrumentFinder();

    // False (and nothing started) while a search is running.
    bool Start(std::vector<PortToSearch> ports, Done done);
    bool Running() const;

  private:
    struct Search;
    std::shared_ptr<Search> search;
    Done whenDone;
    wxTimer poll;
};
