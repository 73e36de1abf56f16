#include "bench/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
bool g_counting = false;
uint64_t g_count = 0;
}  // namespace

namespace bench {
void StartCountingAllocations() {
    g_count = 0;
    g_counting = true;
}
uint64_t StopCountingAllocations() {
    g_counting = false;
    return g_count;
}
}  // namespace bench

void* operator new(std::size_t size) {
    if (g_counting) ++g_count;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
