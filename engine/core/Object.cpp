/*
 * Grows an array of the slot table to 1024 entries, then by doubling; pointer and capacity change
 * only once realloc succeeds.
 */
#include "engine/core/Object.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace engine::object_slots {

void Grow(uint32_t*& array, uint32_t& capacity) {
    const uint32_t next = capacity ? capacity * 2 : 1024;
    auto* grown = static_cast<uint32_t*>(std::realloc(array, std::size_t{next} * sizeof(uint32_t)));
    if (!grown) throw std::bad_alloc();
    array = grown;
    capacity = next;
}

}  // namespace engine::object_slots
