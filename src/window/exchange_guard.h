#pragma once

#include <functional>

class wxCloseEvent;
class wxString;
class wxTopLevelWindow;

// One exchange with the instrument at a time. The link lets the window handle its events
// while it waits, so a second command or a close of the window can arrive meanwhile: a
// command is refused with a message, a close is held back and carried out once the
// exchange has ended.
class ExchangeGuard {
  public:
    using Report = std::function<void(const wxString&)>;
    ExchangeGuard(wxTopLevelWindow& window, Report report);

    // Holds the exchange for its lifetime; false (and the refusal reported) when another
    // exchange is running.
    class Scope {
      public:
        ~Scope();
        Scope(Scope&& other) noexcept;
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        Scope& operator=(Scope&&) = delete;
        explicit operator bool() const { return guard != nullptr; }

      private:
        friend class ExchangeGuard;
        explicit Scope(ExchangeGuard* owner) : guard(owner) {}
        ExchangeGuard* guard;
    };
    Scope Begin();

    bool Running() const { return running; }
    // A close of the window has been asked for during the exchange: a transfer that can
    // be cancelled stops, so the window closes without a wait.
    bool CloseRequested() const { return closeDeferred; }
    // Holds `event` back when an exchange runs (vetoing it where it can be), so that the
    // window is closed once the exchange ends. False when nothing runs.
    bool DeferClose(wxCloseEvent& event);

  private:
    void End();

    wxTopLevelWindow& window;
    Report report;
    bool running = false;
    bool closeDeferred = false;
    bool closeForced = false;
};
