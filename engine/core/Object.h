#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

// Shared by an object and every holder of its token; cleared when the object is gone.
struct LifeToken {
    bool alive = true;
};

// Every object has a slot in one table holding the slot's current generation; destroying the object moves
// the generation on (and frees the slot for the next object), so a handle taken earlier no longer matches.
// Checking a handle is one read from a small dense table, and copying one is copying two numbers: no
// shared count, nothing atomic. Main thread only, like the objects themselves.
namespace object_slots {
// Plain arrays grown by hand and never freed, so the table outlives any object destroyed late at exit.
struct Table {
    uint32_t* generations = nullptr;  // by slot; 0 is never a live generation
    uint32_t size = 0, capacity = 0;
    uint32_t* freeSlots = nullptr;
    uint32_t freeCount = 0, freeCapacity = 0;
    // Objects destroyed so far: while it stays the same, an object seen alive is still alive.
    uint64_t releases = 0;
};
inline Table table;
void Grow(uint32_t*& array, uint32_t& capacity);
inline uint32_t Acquire() {
    Table& t = table;
    if (t.freeCount > 0) return t.freeSlots[--t.freeCount];
    if (t.size == t.capacity) Grow(t.generations, t.capacity);
    t.generations[t.size] = 1;
    return t.size++;
}
inline void Release(uint32_t slot) {
    Table& t = table;
    ++t.releases;
    uint32_t& g = t.generations[slot];
    g = g + 1 == 0 ? 1 : g + 1;
    if (t.freeCount == t.freeCapacity) Grow(t.freeSlots, t.freeCapacity);
    t.freeSlots[t.freeCount++] = slot;
}
inline uint32_t Generation(uint32_t slot) {
    return table.generations[slot];
}
}  // namespace object_slots

// Names a live object without owning it; reads as gone once the object is destroyed.
struct LiveHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0: no object
    bool alive() const { return generation != 0 && object_slots::Generation(slot) == generation; }
};

// Base of everything a Ref can point at (scene objects and components).
class Object {
  public:
    Object() : slot_(object_slots::Acquire()), generation_(object_slots::Generation(slot_)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (token_) token_->alive = false;
        object_slots::Release(slot_);
    }

    LiveHandle liveHandle() const { return {slot_, generation_}; }
    // A shared token for holders that want one; made on first request.
    const std::shared_ptr<LifeToken>& lifeToken() const {
        if (!token_) token_ = std::make_shared<LifeToken>();
        return token_;
    }

  private:
    mutable std::shared_ptr<LifeToken> token_;
    uint32_t slot_;
    uint32_t generation_;
};

// A reference that reads as null once its target has been destroyed: never dangles. It remembers how many
// objects had been destroyed when it last found its target alive; until another one is, it needs no look at
// the slot table (mostly cold: one cache miss per check).
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), seen_(object_slots::table.releases) {
        if (p) handle_ = p->liveHandle();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        // A null reference returns its null pointer here too.
        if (seen_ == object_slots::table.releases) [[likely]]
            return ptr_;
        return Recheck();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() {
        handle_ = {};
        ptr_ = nullptr;
    }

  private:
    T* Recheck() const {
        if (!handle_.alive()) return nullptr;
        seen_ = object_slots::table.releases;
        return ptr_;
    }

    T* ptr_ = nullptr;
    LiveHandle handle_;
    // Objects destroyed when the target was last found alive (a dead target never matches again: the count
    // only grows).
    mutable uint64_t seen_ = 0;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.get() == b.get();
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
    return a.get() == nullptr;
}

}  // namespace engine
