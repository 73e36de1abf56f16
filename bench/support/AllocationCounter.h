#pragma once
#include <cstddef>
#include <cstdint>

// Counts heap allocations made while counting is on (one global switch; benchmarks are single-threaded).
namespace bench {
void StartCountingAllocations();
uint64_t StopCountingAllocations();  // allocations since the start
}  // namespace bench
