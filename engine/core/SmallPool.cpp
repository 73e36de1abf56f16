/*
 * Hands out blocks from per-thread free lists, one list per 64-byte size class, falling back to
 * the heap when a list is empty or the size is too large. Freed pooled blocks go back on a list,
 * not to the heap. A block must be freed with the size it was requested with, because that size
 * alone picks the list.
 */
#include "engine/core/SmallPool.h"

#include <array>

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
void* SmallPoolAllocate(std::size_t bytes) {
    return ::operator new(bytes);
}
void SmallPoolFree(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
#else
namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;

struct FreeNode {
    FreeNode* next;
};
// Per thread, so a stray use off the main thread cannot race; blocks may move between threads' lists.
thread_local std::array<FreeNode*, kClasses> t_freeLists{};

std::size_t ClassOf(std::size_t bytes) {
    // Rounds up: 64 bytes give class 1, 65 give class 2, and 4033 give class 64, which is not
    // pooled.
    return (bytes + kGranule - 1) / kGranule;
}
}  // namespace

void* SmallPoolAllocate(std::size_t bytes) {
    const std::size_t c = ClassOf(bytes == 0 ? 1 : bytes);
    if (c >= kClasses) return ::operator new(bytes);
    FreeNode*& head = t_freeLists[c];
    if (FreeNode* node = head) {
        head = node->next;
        return node;
    }
    // Allocates the whole class size so the block can later serve any request of its class.
    return ::operator new(c* kGranule);
}

void SmallPoolFree(void* p, std::size_t bytes) noexcept {
    if (!p) return;
    const std::size_t c = ClassOf(bytes == 0 ? 1 : bytes);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* node = static_cast<FreeNode*>(p);
    node->next = t_freeLists[c];
    t_freeLists[c] = node;
}
#endif

}  // namespace engine
