/*
 * Finds a window by exact title with a depth-first walk of the X window tree. It sends that window
 * a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, the request a window manager makes when
 * the close box is clicked. Each call opens and closes its own display connection.
 */
#include "support/close_request.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Window FindTitled(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    // The name from XFetchName is freed before any recursion; a window without a name is not
    // matched, but its children are still searched.
    if (XFetchName(display, window, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match)
            return window;
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    // A failed tree query gives 0 for this branch only; the caller's loop goes on with the next
    // sibling.
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    // The loop stops at the first match in tree order, so with two equal titles the one reached
    // first wins.
    for (unsigned int i = 0; i < count && !found; ++i)
        found = FindTitled(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

}  // namespace

bool SendCloseRequest(const std::string& title) {
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const Window window = FindTitled(display, DefaultRootWindow(display), title);
    if (window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        // Pushes the event to the server before the connection is closed.
        XFlush(display);
    }
    XCloseDisplay(display);
    return window != 0;
}
