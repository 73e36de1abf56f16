/*
 * Routes the memory of coroutine frames through the small pool, which is given the size again on
 * free.
 */
#include "engine/scene/Routine.h"

#include "engine/core/SmallPool.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) {
    return SmallPoolAllocate(size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    SmallPoolFree(p, size);
}

}  // namespace engine
