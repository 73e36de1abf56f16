#include "engine/scene/Routine.h"

#include <array>
#include <new>

namespace engine {

#if defined(__SANITIZE_ADDRESS__)
// Under the address sanitizer every frame is its own allocation, so a use after free is caught.
void* Routine::promise_type::operator new(std::size_t size) {
    return ::operator new(size);
}
void Routine::promise_type::operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
#else
namespace {
// Size classes of 64 bytes up to 4 KB; larger frames go to the heap. Main thread only, like routines.
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;

struct FreeNode {
    FreeNode* next;
};
std::array<FreeNode*, kClasses>& FreeLists() {
    static std::array<FreeNode*, kClasses> lists{};
    return lists;
}
std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) return ::operator new(size);
    FreeNode*& head = FreeLists()[c];
    if (head) {
        FreeNode* node = head;
        head = node->next;
        return node;
    }
    return ::operator new(c* kGranule);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= kClasses) {
        ::operator delete(p);
        return;
    }
    auto* node = static_cast<FreeNode*>(p);
    node->next = FreeLists()[c];
    FreeLists()[c] = node;
}
#endif

}  // namespace engine
