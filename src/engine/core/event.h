#pragma once
// Multicast events: any number of listeners, called in the order added.
// Listeners may be added or removed while the event is being raised; a
// listener removed during a raise is not called after its removal.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Listener listener)
    {
        const int id = nextId_++;
        listeners_.push_back(std::make_unique<Entry>(Entry{id, std::move(listener)}));
        return id;
    }
    void Remove(int id)
    {
        for (auto& l : listeners_)
            if (l->id == id) {
                l->id = 0;
                dirty_ = true;
            }
        if (raising_ == 0) Sweep();
    }
    void Clear()
    {
        for (auto& l : listeners_) l->id = 0;
        dirty_ = true;
        if (raising_ == 0) Sweep();
    }
    void Invoke(Args... args)
    {
        ++raising_;
        const size_t n = listeners_.size();
        for (size_t i = 0; i < n; ++i)
            // Entries are boxed, so a listener added during the raise cannot move the one running.
            if (Entry* e = listeners_[i].get(); e->id != 0) e->fn(args...);
        --raising_;
        if (raising_ == 0 && dirty_) Sweep();
    }
    int Count() const
    {
        int n = 0;
        for (const auto& l : listeners_) n += l->id != 0 ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    void Sweep()
    {
        std::erase_if(listeners_, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
        dirty_ = false;
    }
    std::vector<std::unique_ptr<Entry>> listeners_;
    int nextId_ = 1;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
