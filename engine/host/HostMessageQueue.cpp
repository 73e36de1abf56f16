/*
 * Passes messages between threads under one mutex, held just long enough to append or swap, with
 * losses counted until the next take reports them.
 */
#include "engine/host/HostMessageQueue.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

void HostMessageQueue::Post(HostMessage message) {
    std::lock_guard lock(mutex_);
    if (messages_.size() >= kCapacity) {
        // With 4096 waiting, the next post pushes out the first.
        messages_.erase(messages_.begin());
        ++dropped_;
    }
    messages_.push_back(std::move(message));
}

void HostMessageQueue::TakeAll(std::vector<HostMessage>& out) {
    out.clear();
    std::size_t dropped = 0;
    {
        std::lock_guard lock(mutex_);
        // out was just cleared, so the swap leaves the queue empty.
        out.swap(messages_);
        dropped = std::exchange(dropped_, 0);
    }
    // Logged outside the lock: the log sink may be slow.
    if (dropped) LogLine("host messages: " + std::to_string(dropped) + " dropped, the queue was full");
}

std::size_t HostMessageQueue::pending() const {
    std::lock_guard lock(mutex_);
    return messages_.size();
}

}  // namespace engine
