#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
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
        auto e = std::make_unique<Entry>();
        e->target = obj;
        StoreMethod(*e, method);
        // Called through a plain function: no closure to allocate or to jump through.
        e->call = [](const Entry& self, Args... args) {
            void (T::*m)(Args...);
            std::memcpy(&m, self.method.data(), sizeof m);
            (static_cast<T*>(const_cast<void*>(self.target))->*m)(args...);
        };
        entries_.push_back(std::move(e));
    }
    // Removes the last registration of exactly this object and method; unknown pairs change nothing.
    template <class T>
    void Remove(T* obj, void (T::*method)(Args...)) {
        Entry probe;
        probe.target = obj;
        StoreMethod(probe, method);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->live && (*it)->call && (*it)->target == probe.target &&
                (*it)->method == probe.method) {
                Erase(std::next(it).base());
                return;
            }
        }
    }
    // A free handler; `key` (any unique address) lets it be removed again. Without a key it stays for good,
    // as the no-op first handler of a notification does.
    void Add(Fn fn, const void* key = nullptr) {
        auto e = std::make_unique<Entry>();
        e->target = key;
        e->fn = std::move(fn);
        entries_.push_back(std::move(e));
    }
    // Removes the last free handler added with `key`; a null key removes nothing.
    void Remove(const void* key) {
        if (!key) return;
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if ((*it)->live && !(*it)->call && (*it)->target == key) {
                Erase(std::next(it).base());
                return;
            }
        }
    }

    // Handlers removed during the raise are skipped; handlers added during it wait for the next raise.
    // Raising allocates nothing.
    void Invoke(Args... args) const {
        auto* self = const_cast<Event*>(this);
        // The handlers there were when the raise began; later ones are appended past this count.
        const std::size_t n = entries_.size();
        ++self->raising_;
        for (std::size_t i = 0; i < n; ++i) {
            const Entry& e = *entries_[i];
            if (!e.live) continue;
            if (e.call)
                e.call(e, args...);
            else if (e.fn)
                e.fn(args...);
        }
        if (--self->raising_ == 0 && self->dead_) {
            std::erase_if(self->entries_, [](const auto& e) { return !e->live; });
            self->dead_ = false;
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : entries_) n += e->live ? 1 : 0;
        return n;
    }
    bool HasHandlers() const { return Count() > 0; }
    void Clear() {
        if (raising_) {
            for (auto& e : entries_) e->live = false;
            dead_ = true;
        } else {
            entries_.clear();
        }
    }

  private:
    static constexpr std::size_t kMethodBytes = 16;
    struct Entry {
        bool live = true;
        const void* target = nullptr;
        std::array<char, kMethodBytes> method{};
        void (*call)(const Entry&, Args...) = nullptr;  // (object, method) handlers
        Fn fn;                                          // free handlers
    };
    template <class M>
    static void StoreMethod(Entry& e, M method) {
        static_assert(sizeof(M) <= kMethodBytes);
        std::memcpy(e.method.data(), &method, sizeof(M));
    }

    void Erase(typename std::vector<std::unique_ptr<Entry>>::iterator it) {
        if (raising_) {
            (*it)->live = false;
            dead_ = true;
        } else {
            entries_.erase(it);
        }
    }

    // Entries are held by pointer so a handler that adds more cannot move the one being called.
    std::vector<std::unique_ptr<Entry>> entries_;
    int raising_ = 0;
    bool dead_ = false;
};

}  // namespace engine
