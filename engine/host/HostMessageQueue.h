#pragma once
#include <cstddef>
#include <mutex>
#include <vector>

#include "engine/host/HostMessage.h"

namespace engine {

// Messages on their way from the host to the main thread. The host may post from any thread; the main
// thread takes them all at once between frames.
class HostMessageQueue {
  public:
    // A host that floods the queue while frames stall must not grow it without end; past this the oldest
    // message is dropped (and logged).
    static constexpr std::size_t kCapacity = 4096;

    void Post(HostMessage message);
    // Everything posted so far, oldest first; the queue is empty afterwards.
    void TakeAll(std::vector<HostMessage>& out);
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<HostMessage> messages_;
    std::size_t dropped_ = 0;
};

}  // namespace engine
