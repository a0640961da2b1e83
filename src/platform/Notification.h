#pragma once
// Multicast notification: handlers are added and removed by id and all called by Raise, in the order
// they were added. A handler may add or remove handlers (itself included) while the notification is
// being raised: removed handlers are not called again, added ones are first called on the next Raise.
// Raising with no handlers does nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace shark {

using HandlerId = std::uint64_t;

template <typename... Args>
class Notification {
public:
    using Handler = std::function<void(Args...)>;

    HandlerId Add(Handler handler) {
        if (!handler) return 0;
        const HandlerId id = ++_nextId;
        _entries.push_back({id, std::make_shared<const Handler>(std::move(handler))});
        return id;
    }

    // Removing an unknown or already removed id does nothing.
    void Remove(HandlerId id) {
        for (Entry& e : _entries) {
            if (e.Id == id && e.Fn) {
                e.Fn = nullptr;
                ++_removed;
                break;
            }
        }
        Compact();
    }

    void Raise(Args... args) {
        ++_raising;
        // Only the handlers present when raising began; the vector may grow underneath us.
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!_entries[i].Fn) continue;
            // The entry may be cleared or moved while it runs; holding the handler by a shared pointer keeps
            // it alive without copying it (a copied std::function may allocate on every raise).
            const std::shared_ptr<const Handler> h = _entries[i].Fn;
            (*h)(args...);
        }
        --_raising;
        Compact();
    }

    void Clear() {
        for (Entry& e : _entries) e.Fn = nullptr;
        _removed = _entries.size();
        Compact();
    }

    std::size_t Count() const { return _entries.size() - _removed; }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        HandlerId Id;
        std::shared_ptr<const Handler> Fn;
    };

    void Compact() {
        if (_raising > 0 || _removed == 0) return;
        std::erase_if(_entries, [](const Entry& e) { return !e.Fn; });
        _removed = 0;
    }

    std::vector<Entry> _entries;
    HandlerId _nextId = 0;
    std::size_t _removed = 0;
    int _raising = 0;
};

// Removes its handler when it goes out of scope; for subscribers that live shorter than the notification.
template <typename... Args>
class Subscription {
public:
    Subscription() = default;
    Subscription(Notification<Args...>& n, typename Notification<Args...>::Handler h) : _n(&n), _id(n.Add(std::move(h))) {}
    Subscription(Subscription&& o) noexcept : _n(std::exchange(o._n, nullptr)), _id(std::exchange(o._id, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _n = std::exchange(o._n, nullptr);
            _id = std::exchange(o._id, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (_n) _n->Remove(_id);
        _n = nullptr;
        _id = 0;
    }
    bool Active() const { return _n != nullptr; }

private:
    Notification<Args...>* _n = nullptr;
    HandlerId _id = 0;
};

}  // namespace shark
