#pragma once

#include <wx/timer.h>

#include <functional>
#include <utility>

// A timer that calls a function of its owner when it fires.
class CallbackTimer : public wxTimer {
  public:
    explicit CallbackTimer(std::function<void()> function) : callback(std::move(function)) {}
    void Notify() override { callback(); }

  private:
    std::function<void()> callback;
};
