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
//
// The table also counts the objects destroyed so far and keeps, by slot, that count as it was when the
// slot's object was made. A Ref remembers the count when it last found its target alive: while no object
// has been destroyed since, it reads no table at all (the table is mostly cold, a cache miss a read); after
// that, its target is the slot's object exactly when that object was made no later than the count it
// remembers.
namespace object_slots {
// Slots and counts share one 64-bit word in a Ref: slots below 2^24, counts below 2^40.
inline constexpr int kSlotBits = 24;
inline constexpr uint32_t kMaxSlots = uint32_t{1} << kSlotBits;
inline constexpr uint64_t kFree = ~uint64_t{0};
// Plain arrays grown by hand and never freed, so the table outlives any object destroyed late at exit.
struct Table {
    uint32_t* generations = nullptr;  // by slot; 0 is never a live generation
    uint64_t* madeAt = nullptr;       // by slot: `releases` when its object was made; kFree when none
    uint32_t size = 0, capacity = 0;
    uint32_t* freeSlots = nullptr;
    uint32_t freeCount = 0, freeCapacity = 0;
    uint64_t releases = 0;  // objects destroyed so far
};
inline Table table;
void Grow(uint32_t*& array, uint32_t& capacity);
void GrowSlots(Table& t);
inline uint32_t Acquire() {
    Table& t = table;
    if (t.freeCount > 0) {
        const uint32_t slot = t.freeSlots[--t.freeCount];
        t.madeAt[slot] = t.releases;
        return slot;
    }
    if (t.size == t.capacity) GrowSlots(t);
    t.generations[t.size] = 1;
    t.madeAt[t.size] = t.releases;
    return t.size++;
}
inline void Release(uint32_t slot) {
    Table& t = table;
    ++t.releases;
    t.madeAt[slot] = kFree;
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
    bool operator==(const LiveHandle&) const = default;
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

// A reference that reads as null once its target has been destroyed: never dangles. The size of two
// pointers, like a shared pointer, so that callbacks capturing one keep fitting their own storage.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) seen_ = Seen(p->liveHandle().slot);
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        // No object destroyed since the target was last found alive: it still is. (A null reference returns
        // its null pointer here too.)
        if ((seen_ >> object_slots::kSlotBits) == object_slots::table.releases || !ptr_) [[likely]]
            return ptr_;
        return Recheck();
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() {
        seen_ = 0;
        ptr_ = nullptr;
    }

  private:
    static uint64_t Seen(uint32_t slot) {
        return object_slots::table.releases << object_slots::kSlotBits | slot;
    }
    // Out of line: needed only after a destruction.
    [[gnu::noinline]] T* Recheck() const {
        const uint32_t slot = static_cast<uint32_t>(seen_ & (object_slots::kMaxSlots - 1));
        // An object made later than the count remembered is another one in the target's slot; a free slot
        // reads kFree.
        if (object_slots::table.madeAt[slot] > seen_ >> object_slots::kSlotBits) return nullptr;
        seen_ = Seen(slot);
        return ptr_;
    }

    T* ptr_ = nullptr;
    // The target's slot (low bits) and the count of destroyed objects when it was last found alive.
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
