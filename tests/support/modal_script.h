#pragma once

#include <wx/timer.h>

#include <functional>
#include <vector>

class wxDialog;

// Plays steps on the next modal dialog while its own event loop runs, one step per tick,
// so that simulated keys and clicks of one step are delivered before the next. A dialog
// still open after the last step is ended with wxID_ABORT: a test fails rather than hangs.
class ModalScript : public wxTimer {
  public:
    using Step = std::function<void(wxDialog*)>;
    explicit ModalScript(std::vector<Step> steps, int tickMs = 250);
    ~ModalScript() override;

    int StepsPlayed() const { return played; }
    bool Aborted() const { return aborted; }

    void Notify() override;

  private:
    std::vector<Step> steps;
    size_t played = 0;
    bool aborted = false;
};

// The modal dialog shown now, if any.
wxDialog* ShownModalDialog();
