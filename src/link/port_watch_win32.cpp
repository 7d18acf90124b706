// Windows tells every top-level window when devices come and go (WM_DEVICECHANGE); a
// hidden window of our own takes the message on the thread that made the watch, which
// must run a message loop (the GUI thread does).
#include <windows.h>

#include <dbt.h>

#include "link/port_watch.h"

namespace {

const wchar_t kWindowClass[] = L"OrvexPortWatch";

LRESULT CALLBACK WatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DEVICECHANGE &&
        (wParam == DBT_DEVNODES_CHANGED || wParam == DBT_DEVICEARRIVAL ||
         wParam == DBT_DEVICEREMOVECOMPLETE)) {
        if (auto* changed = reinterpret_cast<bool*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
            *changed = true;
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

struct PortWatch::Impl {
    HWND window = nullptr;
    bool changed = false;
};

PortWatch::PortWatch() : impl(std::make_unique<Impl>()) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WatchProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);  // fails harmlessly when an earlier watch registered it
    // Never shown; a message-only window would not hear the broadcast.
    impl->window = CreateWindowExW(WS_EX_TOOLWINDOW, kWindowClass, L"", WS_POPUP, 0, 0, 0, 0,
                                   nullptr, nullptr, instance, nullptr);
    if (impl->window)
        SetWindowLongPtrW(impl->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&impl->changed));
}

PortWatch::~PortWatch() {
    if (impl->window)
        DestroyWindow(impl->window);
}

bool PortWatch::Watching() const {
    return impl->window != nullptr;
}

bool PortWatch::TakeChange() {
    const bool changed = impl->changed;
    impl->changed = false;
    return changed;
}
