#pragma once
// A list of listeners that an interface element calls when something happens
// to it (a button's click, a slider's new value). Listeners are called in the
// order they were added. A cloned element keeps the listeners of its original.

#include <functional>
#include <utility>
#include <vector>

namespace swish {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return int(listeners_.size()); }

    // Calls every listener. A listener may add or remove listeners (or destroy
    // the element): the call goes to those present when Invoke began.
    void Invoke(Args... args) const {
        const std::vector<Entry> current = listeners_;
        for (const Entry& e : current)
            if (e.call) e.call(args...);
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace swish
