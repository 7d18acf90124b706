#pragma once

#include <wx/string.h>

#include <functional>

class wxStyledTextCtrl;
class wxStyledTextEvent;

// Keeps the script as it is while it travels to or from the instrument: the instrument
// names an error by its place in the text it received, and a received script replaces the
// text whole, so an edit made meanwhile would move the error onto another character or be
// lost. While locked the editor is read-only; every key, paste or command that would
// change the script is refused, and `explain` shows why (in the status bar).
class ScriptEditLock {
  public:
    using Explain = std::function<void(const wxString&)>;
    ScriptEditLock(wxStyledTextCtrl* editor, Explain explain);
    ~ScriptEditLock();
    ScriptEditLock(const ScriptEditLock&) = delete;
    ScriptEditLock& operator=(const ScriptEditLock&) = delete;

    // Locked for the lifetime of the returned scope.
    class Scope {
      public:
        ~Scope();
        Scope(Scope&& other) noexcept;
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        Scope& operator=(Scope&&) = delete;

      private:
        friend class ScriptEditLock;
        explicit Scope(ScriptEditLock* owner) : lock(owner) {}
        ScriptEditLock* lock;
    };
    [[nodiscard]] Scope Lock(const wxString& why);

    // True when the script may be replaced now; otherwise shows why and returns false.
    // For the commands that replace the document without an edit the editor would refuse.
    bool AllowsChange();

  private:
    void Unlock();
    void OnRefusedChange(wxStyledTextEvent& event);

    wxStyledTextCtrl* editor;
    Explain explain;
    wxString reason;  // empty while unlocked
    bool explained = false;
};
