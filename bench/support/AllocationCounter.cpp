#include "bench/support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace {
// Per thread: only the thread that measures counts (the HTTP client's worker allocates meanwhile).
thread_local bool g_counting = false;
thread_local uint64_t g_count = 0;
// BP_TRACE_ALLOCS=N prints the call stack of the first N allocations counted (to find what allocates).
int g_traces = -1;
bool g_tracing = false;

void Trace() {
    if (g_traces < 0) {
        const char* v = std::getenv("BP_TRACE_ALLOCS");
        g_traces = v ? std::atoi(v) : 0;
    }
    if (g_traces <= 0 || g_tracing) return;
    --g_traces;
    g_tracing = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char kLine[] = "---- allocation\n";
    (void)!write(2, kLine, sizeof kLine - 1);
    backtrace_symbols_fd(frames, n, 2);
    g_tracing = false;
}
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
    if (g_counting) {
        ++g_count;
        Trace();
    }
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
