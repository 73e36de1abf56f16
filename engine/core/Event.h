#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

// Multicast callback list. Raising never needs a check; handlers added or removed while it is being raised
// take effect from the next raise. A handler bound to (object, method) can be removed by the same pair.
template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    template <class T>
    void Add(T* obj, void (T::*method)(Args...)) {
        Entry e;
        e.target = obj;
        StoreMethod(e, method);
        e.fn = [obj, method](Args... args) { (obj->*method)(args...); };
        entries_.push_back(std::move(e));
    }
    // Removes the last registration of exactly this object and method; unknown pairs change nothing.
    template <class T>
    void Remove(T* obj, void (T::*method)(Args...)) {
        Entry probe;
        probe.target = obj;
        StoreMethod(probe, method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->target == probe.target && it->method == probe.method) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }
    // A free handler; `key` (any unique address) lets it be removed again.
    void Add(Fn fn, const void* key = nullptr) {
        Entry e;
        e.target = key;
        e.fn = std::move(fn);
        entries_.push_back(std::move(e));
    }
    void Remove(const void* key) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->target == key && it->method == std::array<char, kMethodBytes>{}) {
                entries_.erase(std::next(it).base());
                return;
            }
        }
    }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot) e.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    std::size_t Count() const { return entries_.size(); }
    bool HasHandlers() const { return !entries_.empty(); }
    void Clear() { entries_.clear(); }

private:
    static constexpr std::size_t kMethodBytes = 16;
    struct Entry {
        const void* target = nullptr;
        std::array<char, kMethodBytes> method{};
        Fn fn;
    };
    template <class M>
    static void StoreMethod(Entry& e, M method) {
        static_assert(sizeof(M) <= kMethodBytes);
        std::memcpy(e.method.data(), &method, sizeof(M));
    }

    std::vector<Entry> entries_;
};

}  // namespace engine
