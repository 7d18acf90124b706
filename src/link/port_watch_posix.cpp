#include <libudev.h>
#include <poll.h>

#include "link/port_watch.h"

struct PortWatch::Impl {
    udev* context = nullptr;
    udev_monitor* monitor = nullptr;
};

PortWatch::PortWatch() : impl(std::make_unique<Impl>()) {
    impl->context = udev_new();
    if (!impl->context)
        return;
    // udev's own messages, sent after its rules have made the by-id links.
    impl->monitor = udev_monitor_new_from_netlink(impl->context, "udev");
    if (!impl->monitor)
        return;
    if (udev_monitor_filter_add_match_subsystem_devtype(impl->monitor, "tty", nullptr) < 0 ||
        udev_monitor_enable_receiving(impl->monitor) < 0) {
        udev_monitor_unref(impl->monitor);
        impl->monitor = nullptr;
    }
}

PortWatch::~PortWatch() {
    if (impl->monitor)
        udev_monitor_unref(impl->monitor);
    if (impl->context)
        udev_unref(impl->context);
}

bool PortWatch::Watching() const {
    return impl->monitor != nullptr;
}

bool PortWatch::TakeChange() {
    if (!impl->monitor)
        return false;
    bool changed = false;
    pollfd waiting{udev_monitor_get_fd(impl->monitor), POLLIN, 0};
    // Every waiting message is taken, so that a burst of them counts as one change.
    while (::poll(&waiting, 1, 0) > 0 && (waiting.revents & POLLIN)) {
        udev_device* device = udev_monitor_receive_device(impl->monitor);
        if (!device)
            break;
        changed = true;
        udev_device_unref(device);
    }
    return changed;
}
