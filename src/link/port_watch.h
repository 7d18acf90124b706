#pragma once

#include <memory>

// Notices serial ports that are plugged in or pulled out, so that a list of them can be
// made again only when something changed. Asking never waits.
class PortWatch {
  public:
    PortWatch();
    ~PortWatch();
    PortWatch(const PortWatch&) = delete;
    PortWatch& operator=(const PortWatch&) = delete;

    // False when the system offers no notice of plugging; TakeChange is then always false.
    bool Watching() const;
    // True once after one or more ports came or went.
    bool TakeChange();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
