#pragma once

#include <wx/event.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Handlers that a window binds to the events of its parts (its child windows, or itself)
// and that reach into the window's own members. The toolkit destroys the parts only in
// the window's base class, after the window's own members are gone, and a part being
// destroyed still sends events (the editor loses the keyboard, for one): a handler bound
// with the window's `this` would then run on an object that is no longer that window.
// Every handler bound here is unbound when this object goes, so a member of the window
// that it names last unbinds them all before anything of the window is torn down.
class PartHandlers {
  public:
    PartHandlers() = default;
    ~PartHandlers() { UnbindAll(); }
    PartHandlers(const PartHandlers&) = delete;
    PartHandlers& operator=(const PartHandlers&) = delete;

    // Binds `handler` to events of `type` from `source`, which must outlive this object.
    template <typename EventTag, typename Handler>
    void Bind(wxEvtHandler* source, const EventTag& type, Handler handler) {
        using Event = typename EventTag::EventClass;
        // The toolkit matches a functor for unbinding by its address, so the function
        // stays at one place for as long as it is bound.
        auto function = std::make_shared<std::function<void(Event&)>>(std::move(handler));
        source->Bind(type, *function);
        unbind.push_back([source, type, function] { source->Unbind(type, *function); });
    }

    void UnbindAll() {
        for (auto it = unbind.rbegin(); it != unbind.rend(); ++it)
            (*it)();
        unbind.clear();
    }

  private:
    std::vector<std::function<void()>> unbind;
};
