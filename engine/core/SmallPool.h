#pragma once
#include <cstddef>
#include <new>

namespace engine {

// Small blocks kept on free lists by size class (64-byte steps up to 4 KB) and handed out again, so that
// objects made and dropped all through play (routine frames, tweens, their lists) stop touching the heap
// once the lists hold what play needs at its peak. Larger blocks go to the heap. Under the address
// sanitizer every block is its own heap allocation, so a use after free is still caught.
void* SmallPoolAllocate(std::size_t bytes);
void SmallPoolFree(void* p, std::size_t bytes) noexcept;

// A standard allocator over the small pool, for containers and std::allocate_shared.
template <class T>
struct SmallPoolAllocator {
    using value_type = T;
    SmallPoolAllocator() = default;
    template <class U>
    SmallPoolAllocator(const SmallPoolAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(SmallPoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { SmallPoolFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const SmallPoolAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine
