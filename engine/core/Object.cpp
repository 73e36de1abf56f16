/*
 * Enlarges the object table's hand-managed arrays by doubling, starting at 1024 entries; new
 * entries stay uninitialised until a slot is acquired or released.
 */
#include "engine/core/Object.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace engine::object_slots {

void Grow(uint32_t*& array, uint32_t& capacity) {
    const uint32_t next = capacity ? capacity * 2 : 1024;
    auto* grown = static_cast<uint32_t*>(std::realloc(array, std::size_t{next} * sizeof(uint32_t)));
    if (!grown) throw std::bad_alloc();
    array = grown;
    capacity = next;
}

void GrowSlots(Table& t) {
    const uint32_t next = t.capacity ? t.capacity * 2 : 1024;
    // Doubling from 1024 reaches 2^24 exactly, the most a Ref's slot bits can hold; the next
    // doubling throws.
    if (next > kMaxSlots) throw std::length_error("too many objects");
    auto* generations =
        static_cast<uint32_t*>(std::realloc(t.generations, std::size_t{next} * sizeof(uint32_t)));
    if (!generations) throw std::bad_alloc();
    // Stored at once because realloc may have freed the old block, and the next allocation can
    // still throw.
    t.generations = generations;
    auto* madeAt = static_cast<uint64_t*>(std::realloc(t.madeAt, std::size_t{next} * sizeof(uint64_t)));
    if (!madeAt) throw std::bad_alloc();
    t.madeAt = madeAt;
    // Set last, so capacity never exceeds either array.
    t.capacity = next;
}

}  // namespace engine::object_slots
